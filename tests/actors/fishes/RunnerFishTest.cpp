/*
 * Checks six kinds of fish that change their look on a cue: three that break into a fast swim, the
 * samurai that beats, and two electric ones. Each test loads a fish from its asset, switches it
 * on, gives the cue and reads the active animation, the sounds and a flag that tells the cue was
 * taken. The kinds differ in what suction or death does to the cue: some raise the flag but keep
 * their animation, one ignores the cue, one lights up regardless. Switching off and on again
 * lowers the flag, as for a fish reused from a pool.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/ActorParts.h"
#include "actors/RunnerFishes.h"

#include <gtest/gtest.h>

#include <functional>

namespace actors::testing {
namespace {

class RunnerFishTest : public EnemyFixture {
protected:
    // Suction toward a point just left of the fish's body.
    static void suck(MainSpriteEnemy* fish) {
        // The magnetize point is in world coordinates while the sprite's position is local to the
        // fish, hence the conversion. A zero point means no suction, which is how a test releases
        // the fish.
        fish->setMagnetizePoint(fish->convertToWorldSpace(fish->getMainSprite()->getPosition() + engine::Vec2(-10, 0)));
    }
};

// One row of the table of kinds. The kinds are handled through their common base MainSpriteEnemy,
// so what only the derived class offers is wrapped in functions.
struct RunnerCase {
    const char* name;
    std::function<MainSpriteEnemy*(engine::Node*)> create;
    float minMagnetizeScale;
    std::function<bool(MainSpriteEnemy*)> flag;
    std::function<float(MainSpriteEnemy*)> innerSpeed;  // null for the electric kinds
};

// The name serves twice, as the fish's name and as the stem of its file: "TurtleAsset" loads
// "TurtleAsset.lvasset". The lambda keeps only the pointer, so the name must outlive it, as a
// string literal does.
template <class Kind>
std::function<MainSpriteEnemy*(engine::Node*)> runner(const char* name) {
    return [name](engine::Node* parent) { return Kind::createWithName(name, std::string(name) + ".lvasset", parent); };
}

// The cast is unchecked, so Kind must be the class that the same row creates.
template <class Kind>
std::function<bool(MainSpriteEnemy*)> running() {
    return [](MainSpriteEnemy* fish) { return static_cast<Kind*>(fish)->wasRunning(); };
}

// Same as running() for the kinds that report their cue through wasAnimated(); the same rule for
// Kind holds.
template <class Kind>
std::function<bool(MainSpriteEnemy*)> animated() {
    return [](MainSpriteEnemy* fish) { return static_cast<Kind*>(fish)->wasAnimated(); };
}

// To be used only for a Kind that has getInnerSpeed(); the rows of the other kinds hold nullptr
// instead.
template <class Kind>
std::function<float(MainSpriteEnemy*)> innerSpeed() {
    return [](MainSpriteEnemy* fish) { return static_cast<Kind*>(fish)->getInnerSpeed(); };
}

TEST_F(RunnerFishTest, EachKindLoadsParkedWithItsFlagDownAndSwitchesItsBody) {
    const RunnerCase kinds[] = {
        {"TurtleAsset", runner<TurtleFish>("TurtleAsset"), 0.2f, running<TurtleFish>(), innerSpeed<TurtleFish>()},
        {"FrontalAsset", runner<FrontalFish>("FrontalAsset"), 0.3f, running<FrontalFish>(),
         innerSpeed<FrontalFish>()},
        {"ManiacFish", runner<ManiacFish>("ManiacFish"), 0.3f, running<ManiacFish>(), innerSpeed<ManiacFish>()},
        {"SamuraiAsset", runner<SamuraiFish>("SamuraiAsset"), 0.3f, animated<SamuraiFish>(),
         innerSpeed<SamuraiFish>()},
        {"ElectricFish", runner<ElectricFish>("ElectricFish"), 0.2f, animated<ElectricFish>(), nullptr},
        {"HiddenFish", runner<HiddenFish>("HiddenFish"), 0.2f, animated<HiddenFish>(), nullptr},
    };
    for (const RunnerCase& kind : kinds) {
        MainSpriteEnemy* fish = kind.create(world);
        ASSERT_NE(fish, nullptr) << kind.name;
        EXPECT_EQ(fish->getMainSprite(), part(fish, "FishSprite")) << kind.name;
        EXPECT_EQ(fish->getPosition(), engine::Vec2(10000, 10000)) << kind.name;
        EXPECT_FALSE(kind.flag(fish)) << kind.name;
        EXPECT_FLOAT_EQ(fish->getMinMagnetizeScale(), kind.minMagnetizeScale) << kind.name;
        // An empty std::function tests as false, so the electric rows skip this check; calling it
        // would throw.
        if (kind.innerSpeed) { EXPECT_FLOAT_EQ(kind.innerSpeed(fish), 200.0f) << kind.name; }
        // The body is off while parked and must follow the switch both ways, so that a fish
        // waiting off the screen takes no part in collisions.
        EXPECT_FALSE(bodyOn(fish->getMainSprite())) << kind.name;
        fish->setActive(true);
        EXPECT_TRUE(bodyOn(fish->getMainSprite())) << kind.name;
        fish->setActive(false);
        EXPECT_FALSE(bodyOn(fish->getMainSprite())) << kind.name;
    }
}

TEST_F(RunnerFishTest, AKindWithoutItsAnimationsOrSpriteIsRefusedWithAnErrorLine) {
    ::testing::internal::CaptureStderr();
    // Each creation is given another kind's file. The first two files lack an animation the kind
    // needs; the bomb's file already lacks the sprite.
    EXPECT_EQ(TurtleFish::createWithName("TurtleAsset", "HiddenFish.lvasset", world), nullptr);
    EXPECT_EQ(ElectricFish::createWithName("ElectricFish", "FrontalAsset.lvasset", world), nullptr);
    EXPECT_EQ(SamuraiFish::createWithName("SamuraiAsset", "Bomb.lvasset", world), nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("ERROR: asset HiddenFish.lvasset has no animation \"SlowSwimming\" on \"FishSprite\""),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("ERROR: asset FrontalAsset.lvasset has no animation \"StartSwimAnim\""), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("ERROR: asset Bomb.lvasset has no part \"FishSprite\""), std::string::npos) << errors;
}

TEST_F(RunnerFishTest, RunnersBreakIntoTheFastSwimWithTheSpeedUpSoundUnlessSuctionHoldsThem) {
    const std::function<SpeedingFish*(engine::Node*)> kinds[] = {
        [](engine::Node* w) { return TurtleFish::createWithName("TurtleAsset", "TurtleAsset.lvasset", w); },
        [](engine::Node* w) { return FrontalFish::createWithName("FrontalAsset", "FrontalAsset.lvasset", w); },
        [](engine::Node* w) { return ManiacFish::createWithName("ManiacFish", "ManiacFish.lvasset", w); },
    };
    for (const auto& create : kinds) {
        SpeedingFish* fish = create(world);
        ASSERT_NE(fish, nullptr);
        fish->setActive(true);
        fish->setPosition(engine::Vec2(400, 300));
        // The slow swim is on from activation, so the check under suction below shows that the cue
        // changed nothing.
        EXPECT_EQ(activeAnimation(fish->getFishSprite()), "SlowSwimming");
        played();
        suck(fish);
        // Under suction the cue still raises the flag, but neither the animation nor the sound
        // starts.
        fish->startRunning();
        EXPECT_TRUE(fish->wasRunning());
        EXPECT_EQ(activeAnimation(fish->getFishSprite()), "SlowSwimming");
        EXPECT_TRUE(played().empty());

        // Switching off and on also ends the suction: the same cue works right after it, with no
        // call to clear the point.
        fish->setActive(false);
        EXPECT_FALSE(fish->wasRunning());
        fish->setActive(true);
        fish->startRunning();
        EXPECT_EQ(activeAnimation(fish->getFishSprite()), "FastSwimming");
        EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Achqareba.mp3"});
    }
}

TEST_F(RunnerFishTest, TheSamuraiBeatsOnceWithTheSoundAndKeepsItsAnimationAcrossThePool) {
    SamuraiFish* fish = activeAt<SamuraiFish>("SamuraiAsset");
    ASSERT_NE(fish, nullptr);
    played();
    fish->startBeatAnim();
    EXPECT_TRUE(fish->wasAnimated());
    EXPECT_EQ(activeAnimation(fish->getFishSprite()), "samurai-beat-anim");
    // Time zero shows that the beat was started from its beginning.
    EXPECT_FLOAT_EQ(fish->getFishSprite()->getActiveAnimation()->currentTime(), 0.0f);
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Achqareba.mp3"});
    playPartAnimation(fish->getFishSprite(), "samurai-swim-anim");  // as the play scene chains it
    fish->setActive(false);
    // The flag is lowered but the animation is not reset: after the switch the samurai still has
    // the one set last. The hidden fish, in contrast, goes back to its first animation.
    EXPECT_FALSE(fish->wasAnimated());
    fish->setActive(true);
    EXPECT_EQ(activeAnimation(fish->getFishSprite()), "samurai-swim-anim");

    suck(fish);
    // As with the runners, suction lets the flag rise but leaves the animation alone.
    fish->startBeatAnim();
    EXPECT_TRUE(fish->wasAnimated());
    EXPECT_EQ(activeAnimation(fish->getFishSprite()), "samurai-swim-anim");
}

TEST_F(RunnerFishTest, TheElectricFishSwapsToItsElectricBodyOnlyWhileAliveAndFree) {
    ElectricFish* fish = activeAt<ElectricFish>("ElectricFish");
    ASSERT_NE(fish, nullptr);
    LevelSprite* plain = fish->getFishSprite();
    LevelSprite* electric = fish->getElectricSprite();
    // The fish has two bodies, and only one is visible and able to collide at a time. It starts
    // with the plain one.
    EXPECT_TRUE(plain->isVisible() && bodyOn(plain));
    EXPECT_FALSE(electric->isVisible() || bodyOn(electric));
    EXPECT_EQ(activeAnimation(plain), "StartSwimAnim");
    EXPECT_EQ(activeAnimation(electric), "");

    // Captured or dead: nothing changes, the cue comes again.
    suck(fish);
    fish->startElectricAnim();
    EXPECT_FALSE(fish->wasAnimated());
    EXPECT_TRUE(plain->isVisible() && bodyOn(plain));
    // Releases the fish. The next cue has to work, so the refused one must not have used anything
    // up.
    fish->setMagnetizePoint(engine::Vec2());
    fish->explosionChild(fish->getBubbles1());  // the burst sprite is hidden: no hit
    EXPECT_FALSE(fish->wasDied());
    played();
    fish->startElectricAnim();
    EXPECT_TRUE(fish->wasAnimated());
    EXPECT_FALSE(plain->isVisible() || bodyOn(plain));
    EXPECT_TRUE(electric->isVisible() && bodyOn(electric));
    EXPECT_EQ(activeAnimation(electric), "StartElectricityAnim");
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/El_Fish_01.mp3"});
    // The plain sprite is gone: a pellet on it counts nothing and kills nothing.
    EXPECT_EQ(fish->explosionChild(plain), 0);
    EXPECT_FALSE(fish->wasDied());

    // A shield hit on the electric sprite sends the plain one flying.
    fish->throwChildToDirection(electric, engine::Vec2(0.5f, 1.0f));
    EXPECT_FALSE(electric->isVisible() || bodyOn(electric));
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(bodyOn(plain));
    EXPECT_EQ(fish->getPartVelocity(plain), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(fish->getPartVelocity(electric), engine::Vec2());

    // Reactivation has to undo both the electric swap and the throw: the plain sprite is shown
    // with its body on and the starting animation plays again.
    fish->setActive(false);
    fish->setActive(true);
    EXPECT_FALSE(fish->wasAnimated());
    EXPECT_TRUE(plain->isVisible() && bodyOn(plain));
    EXPECT_FALSE(electric->isVisible() || bodyOn(electric));
    EXPECT_EQ(activeAnimation(plain), "StartSwimAnim");

    // The same hit that did nothing while the plain sprite was hidden kills now.
    fish->explosionChild(plain);
    ASSERT_TRUE(fish->wasDied());
    fish->startElectricAnim();
    EXPECT_FALSE(fish->wasAnimated());
}

TEST_F(RunnerFishTest, TheHiddenFishLightsUpEvenWhenDeadOrCaptured) {
    HiddenFish* fish = activeAt<HiddenFish>("HiddenFish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(activeAnimation(fish->getFishSprite()), "HiddenFishSwim");
    // The fish is made both dead and captured before the cue, the two states in which the electric
    // fish refuses it.
    fish->explosionChild(fish->getFishSprite());
    suck(fish);
    // Drops the sounds of the hit so that only the cue's own sound is compared.
    played();
    fish->startElectricAnim();
    EXPECT_TRUE(fish->wasAnimated());
    EXPECT_EQ(activeAnimation(fish->getFishSprite()), "HiddenFishStartElectricity");
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Hidden_Fish_01.mp3"});
    fish->setActive(false);
    EXPECT_FALSE(fish->wasAnimated());
    fish->setActive(true);
    EXPECT_EQ(activeAnimation(fish->getFishSprite()), "HiddenFishSwim");
    // The swim restarts from its first moment and does not resume at some earlier time.
    EXPECT_FLOAT_EQ(fish->getFishSprite()->getActiveAnimation()->currentTime(), 0.0f);
}

} // namespace
} // namespace actors::testing
