/*
 * Loads particle systems from small property list files written on the spot and runs them in a
 * live scene, checking emission, position types, self-removal and how odd input is read. Tests
 * start from one shared set of keys, override a few, write the file and create the system from it;
 * the scene's frames then drive the emitter. The last test works on a bare emitter and checks that
 * its particle count stays bounded.
 */
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <limits>
#include <map>
#include <string>

namespace engine::testing {
namespace {

// Writes a particle file of the given keys (numbers as reals, "nan" and "inf"
// included; texts as strings).
std::string writeParticleFile(const std::string& path, const std::map<std::string, std::string>& keys) {
    // The stream closes when the function returns, so the file is complete before the caller loads
    // it.
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : keys) {
        // A value is text when it begins with a letter, so 1e39 and -1 become reals and the
        // texture name a string. The two words nan and inf start with letters too and need the
        // explicit exception. Keys and values are written unescaped, so they must not contain
        // markup characters.
        bool text = !value.empty() && (std::isalpha(static_cast<unsigned char>(value[0])) != 0) && value != "nan" &&
                    value != "inf";
        out << "<key>" << key << "</key>" << (text ? "<string>" : "<real>") << value << (text ? "</string>" : "</real>")
            << "\n";
    }
    out << "</dict></plist>\n";
    return path;
}

// Ten per second, long-lived, still: counts are easy to predict.
std::map<std::string, std::string> stillBubbles() {
    // The named texture does not exist, so loading these keys also logs a line about it. At a
    // lifespan of 100 s nothing dies during the short runs that keep it.
    return {{"maxParticles", "50"}, {"emissionRate", "10"},    {"duration", "-1"},
            {"particleLifespan", "100"}, {"emitterType", "0"}, {"startParticleSize", "8"},
            {"sourcePositionx", "0"}, {"sourcePositiony", "0"}, {"textureFileName", "absent-bubble.png"}};
}

class ParticleSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base fixture has to be set up first, as the scene is started on what it prepares.
        scene_ = runEmptyScene();
    }

    Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, EmitsWhileInARunningSceneAndStopsAndResets) {
    // The RefPtr holds the system through the frames that run before it has a parent.
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(writeParticleFile("still.plist", stillBubbles()));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTotalParticles(), 50);
    runFrames(30);
    EXPECT_EQ(system->getParticleCount(), 0u) << "not in a scene yet";

    scene_->addChild(system);
    runFrames(30, 0.1f);  // three seconds at ten per second
    // A tolerance of one, because 0.1 is not exact in binary and a birth may fall just before or
    // after the last frame.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 30.0, 1.0);
    EXPECT_TRUE(system->isActive());

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    std::size_t alive = system->getParticleCount();
    runFrames(10, 0.1f);
    // Nothing is born after the stop and nothing dies within one more second, so the count must
    // stay exactly the same.
    EXPECT_EQ(system->getParticleCount(), alive);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // The reset clears the particles at once, before another frame runs.
    EXPECT_EQ(system->getParticleCount(), 0u);
    runFrames(10, 0.1f);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 10.0, 1.0);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAndGroupedOnesFollowTheEmitter) {
    auto keys = stillBubbles();
    // With a single slot, particles()[0] stays the same particle through all the frames.
    keys["maxParticles"] = "1";
    std::string file = writeParticleFile("one.plist", keys);
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 drawn;  // in the emitter's space, after it moved by (30, 0)
    };
    for (const Case& c : {Case{ParticleSystem::PositionType::FREE, Vec2(-30, 0)},
                          Case{ParticleSystem::PositionType::RELATIVE, Vec2(-30, 0)},
                          Case{ParticleSystem::PositionType::GROUPED, Vec2(0, 0)}}) {
        auto* system = ParticleSystemQuad::create(file);
        ASSERT_NE(system, nullptr);
        system->setPositionType(c.type);
        system->setPosition(100, 100);
        scene_->addChild(system);
        // Two frames at ten per second are enough for the birth, which must happen before the
        // emitter moves.
        runFrames(2, 0.1f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        system->setPosition(130, 100);
        runFrames(1, 0.1f);
        // The particle was born with the emitter at x 100. Left behind there, it appears at 100 -
        // 130 = -30 in the emitter's space; a grouped one moves along and stays at 0.
        Vec2 drawn = system->drawnPosition(system->getEmitter().particles()[0]);
        EXPECT_NEAR(drawn.x, c.drawn.x, 1e-3f) << int(c.type);
        EXPECT_NEAR(drawn.y, c.drawn.y, 1e-3f) << int(c.type);
        // Clears the scene for the next position type.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RelativeParticlesFollowTheParentButFreeOnesDoNot) {
    auto keys = stillBubbles();
    keys["maxParticles"] = "1";
    std::string file = writeParticleFile("one.plist", keys);
    // The scene itself stays put in the test above, so FREE and RELATIVE look alike there. Moving
    // a parent node tells them apart: a free particle falls back by 50 and a relative one travels
    // with the parent.
    for (auto type : {ParticleSystem::PositionType::FREE, ParticleSystem::PositionType::RELATIVE}) {
        Node* parent = Node::create();
        scene_->addChild(parent);
        auto* system = ParticleSystemQuad::create(file);
        ASSERT_NE(system, nullptr);
        system->setPositionType(type);
        parent->addChild(system);
        runFrames(2, 0.1f);
        parent->setPosition(50, 0);
        runFrames(1, 0.1f);
        Vec2 drawn = system->drawnPosition(system->getEmitter().particles()[0]);
        EXPECT_NEAR(drawn.x, type == ParticleSystem::PositionType::FREE ? -50.0f : 0.0f, 1e-3f) << int(type);
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOutOfTheScene) {
    auto keys = stillBubbles();
    keys["duration"] = "0.5";
    keys["particleLifespan"] = "0.5";
    auto* system = ParticleSystemQuad::create(writeParticleFile("burst.plist", keys));
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
    // Half a second in, particles are still alive, so the system must not have left the scene yet.
    runFrames(5, 0.1f);
    EXPECT_EQ(system->getParent(), scene_);
    runFrames(20, 0.1f);
    // Asks the scene and not the system, since removal may have released the last reference to it.
    // The last particles die about one second in, well within these frames.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, BadFilesGiveNullAndAMissingTextureOnlyALogLine) {
    // The temporary stream closes at the end of the statement, so the truncated file is on disk
    // before it is loaded.
    std::ofstream("broken.plist") << "<plist><dict><key>maxParticles</key><real>5";
    EXPECT_EQ(ParticleSystemQuad::create("absent.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create("broken.plist"), nullptr);

    ::testing::internal::CaptureStderr();
    auto* system = ParticleSystemQuad::create(writeParticleFile("untextured.plist", stillBubbles()));
    std::string logged = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(system, nullptr);
    EXPECT_NE(logged.find("absent-bubble.png"), std::string::npos) << logged;
    // A system without a texture is still usable: it keeps a null texture and emits at its normal
    // rate.
    EXPECT_EQ(system->getTexture(), nullptr);
    scene_->addChild(system);
    runFrames(3, 0.1f);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 3.0, 1.0);
}

TEST_F(ParticleSystemTest, ReadsTheConventionalKeys) {
    auto keys = stillBubbles();
    for (const auto& [key, value] : std::map<std::string, std::string>{{"emitterType", "1"},
                 {"maxRadius", "120"},
                 {"minRadius", "10"},
                 {"rotatePerSecond", "45"},
                 {"gravityx", "3"},
                 {"gravityy", "-9"},
                 {"startColorRed", "0.25"},
                 {"finishColorAlpha", "0.5"},
                 {"finishParticleSize", "-1"},
                 {"blendFuncSource", "770"},
                 {"blendFuncDestination", "1"},
                 {"sourcePositionx", "40"},
                 {"sourcePositiony", "60"}}) {
        // Assignment replaces keys that the shared set already holds, such as emitterType, and
        // adds the others.
        keys[key] = value;
    }
    auto* system = ParticleSystemQuad::create(writeParticleFile("keys.plist", keys));
    ASSERT_NE(system, nullptr);
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.mode, EmitterMode::RADIUS);
    EXPECT_EQ(c.startRadius, 120.0f);
    EXPECT_EQ(c.endRadius, 10.0f);
    EXPECT_EQ(c.rotatePerSecond, 45.0f);
    // Gravity is read even though the emitter is in radius mode.
    EXPECT_EQ(c.gravity, Vec2(3, -9));
    // Exact comparison works because 0.25 and 0.5 have exact binary forms.
    EXPECT_EQ(c.startColor.r, 0.25f);
    EXPECT_EQ(c.endColor.a, 0.5f);
    // A finish size of -1 is a marker for keeping the start size, not a real size.
    EXPECT_EQ(c.endSize, ParticleConfig::SAME_AS_START);
    EXPECT_EQ(c.life, 100.0f);
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{770, 1}));
    // The source position becomes the position of the node itself.
    EXPECT_EQ(system->getPosition(), Vec2(40, 60));
}

TEST_F(ParticleSystemTest, NumbersThatDoNotFitTheirFieldKeepItsDefaultAndCountsAreBounded) {
    // The rows cover values beyond float (1e39), beyond int (3e9) and within int but above the
    // limit (2000000000). A blend factor that cannot be used leaves the pair at its default; a
    // count that is negative or not a number becomes 0, and one that is too large becomes the
    // maximum.
    const struct {
        const char* key;
        const char* value;
        int maxParticles;
        BlendFunc blend;
    } cases[] = {
        {"blendFuncSource", "1e39", 50, BlendFunc{1, 0x0303}},
        {"blendFuncSource", "-1", 50, BlendFunc{1, 0x0303}},
        {"blendFuncDestination", "inf", 50, BlendFunc{1, 0x0303}},
        {"maxParticles", "nan", 0, BlendFunc{1, 0x0303}},
        {"maxParticles", "-1", 0, BlendFunc{1, 0x0303}},
        {"maxParticles", "3e9", ParticleEmitter::MAX_PARTICLES, BlendFunc{1, 0x0303}},
        {"maxParticles", "2000000000", ParticleEmitter::MAX_PARTICLES, BlendFunc{1, 0x0303}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        auto keys = stillBubbles();
        keys[c.key] = c.value;
        writeParticleFile("odd.plist", keys);
        ::testing::internal::CaptureStderr();
        auto* system = ParticleSystemQuad::create("odd.plist");
        const std::string logged = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(system, nullptr);
        // The missing texture logs a line in every case, so the test looks for the quoted key and
        // not just for some output.
        EXPECT_NE(logged.find(std::string("\"") + c.key + "\""), std::string::npos) << logged;
        EXPECT_EQ(system->getTotalParticles(), c.maxParticles);
        EXPECT_EQ(system->getBlendFunc(), c.blend);
    }
}

TEST(ParticleCountTest, EveryWayToSetACountIsBoundedToOneDrawBatch) {
    // Checked while compiling: a system at its maximum must fit into one batch of quads.
    static_assert(ParticleEmitter::MAX_PARTICLES <= Renderer::MAX_BATCH_QUADS);
    ParticleConfig config;
    config.maxParticles = 2000000000;
    config.emissionRate = 1e9f;
    config.life = 10.0f;
    ParticleEmitter emitter(config);
    EXPECT_EQ(emitter.config().maxParticles, ParticleEmitter::MAX_PARTICLES);
    emitter.setMaxParticles(std::numeric_limits<int>::max());
    EXPECT_EQ(emitter.config().maxParticles, ParticleEmitter::MAX_PARTICLES);
    // Set in place after loading: the emitter still holds no more.
    emitter.config().maxParticles = std::numeric_limits<int>::max();
    // The field was written directly, past the bounds of constructor and setter, so update has to
    // apply the limit itself. A billion births fall due in this step, and it must stop at the
    // maximum.
    emitter.update(1.0f, Vec2());
    EXPECT_EQ(emitter.particles().size(), std::size_t(ParticleEmitter::MAX_PARTICLES));
}

} // namespace
} // namespace engine::testing
