/*
 * Runs the same checks over the propeller, elephant and chicken cars, then tests the frame tables
 * and frame timing on their own. A VehicleCase hides the concrete class behind functions that
 * create a vehicle and fetch its parts and its body sprite, so a test can loop over kVehicles. The
 * life cycle under test goes from parked, through setActive and the transformation's fades, to
 * flight, and back to parked through the back transformation. runFrames drives the timed steps, so
 * frame counts stand for seconds at 60 frames each.
 */
#include "tests/actors/vehicles/VehicleFixture.h"

#include "actors/ChickenCarAsset.h"
#include "actors/ElephantCarAsset.h"
#include "actors/PropellerCarAsset.h"
#include "actors/ActorParts.h"
#include "actors/VehicleFrames.h"

#include "engine/effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace actors::testing {
namespace {

class VehiclePatternTest : public VehicleFixture {};

// Each vehicle with the parts that show and hide with it and the sprite that carries its body.
struct VehicleCase {
    const char* name;
    // Takes the name, the asset file, the parent and the driver, in the order createWithName
    // expects them.
    std::function<VehicleAsset*(const std::string&, const std::string&, engine::Node*, DriverType)> create;
    // The accessors downcast without a check, so a case may only be handed a vehicle that its own
    // create function made.
    std::function<std::vector<engine::Node*>(VehicleAsset*)> parts;
    std::function<engine::Node*(VehicleAsset*)> bodySprite;
    // When the last fade of the transformation ends.
    float appearance;
};

// Each createWithName returns its own class. The cast to VehicleAsset* gives the lambdas one
// result type, so they all fit the same std::function field.
template <class Kind>
auto factory() {
    return [](const std::string& name, const std::string& file, engine::Node* parent, DriverType driver) {
        return static_cast<VehicleAsset*>(Kind::createWithName(name, file, parent, driver));
    };
}

// Held in a function-local static, which is built on the first call. References and pointers to it
// stay valid for the whole run.
const VehicleCase& propellerCase() {
    static const VehicleCase kind{"PropellerCar", factory<PropellerCarAsset>(),
                                  [](VehicleAsset* v) {
                                      auto* car = static_cast<PropellerCarAsset*>(v);
                                      return std::vector<engine::Node*>{car->getBody(0), car->getFan(),
                                                                        car->getBody(1), car->getBody(2),
                                                                        car->getBody(3), car->getRider()};
                                  },
                                  [](VehicleAsset* v) { return static_cast<PropellerCarAsset*>(v)->getFan(); }, 0.6f};
    return kind;
}

const VehicleCase& elephantCase() {
    static const VehicleCase kind{"ElephantCar", factory<ElephantCarAsset>(),
                                  [](VehicleAsset* v) {
                                      auto* elephant = static_cast<ElephantCarAsset*>(v);
                                      return std::vector<engine::Node*>{elephant->getHead(),
                                                                        elephant->getBodySprite()};
                                  },
                                  [](VehicleAsset* v) { return static_cast<ElephantCarAsset*>(v)->getBodySprite(); },
                                  0.4f};
    return kind;
}

// The physics sprite that carries the chicken's body is fetched apart from the head and body
// sprite, so it is not among the parts whose fades are checked.
const VehicleCase& chickenCase() {
    static const VehicleCase kind{"ChickenCar", factory<ChickenCarAsset>(),
                                  [](VehicleAsset* v) {
                                      auto* chicken = static_cast<ChickenCarAsset*>(v);
                                      return std::vector<engine::Node*>{chicken->getHead(), chicken->getBodySprite()};
                                  },
                                  [](VehicleAsset* v) { return static_cast<ChickenCarAsset*>(v)->getPhysicsSprite(); },
                                  0.4f};
    return kind;
}

// Filling this array calls the three functions, which builds their statics first, so the pointers
// are valid before a test runs.
const VehicleCase* const kVehicles[] = {&propellerCase(), &elephantCase(), &chickenCase()};

VehicleAsset* build(const VehicleCase& kind, engine::Node* world, DriverType driver = kDriverSergeant) {
    return kind.create(kind.name, std::string(kind.name) + ".lvasset", world, driver);
}

// The vehicles loaded in earlier passes stay in the shared world, so each check goes through the
// vehicle just built.
TEST_F(VehiclePatternTest, EachVehicleLoadsParkedAndThePoolSwitchShowsItsPartsClearWithTheBody) {
    for (const VehicleCase* kind : kVehicles) {
        VehicleAsset* vehicle = build(*kind, world);
        ASSERT_NE(vehicle, nullptr) << kind->name << logged;
        EXPECT_FALSE(vehicle->isActive()) << kind->name;
        EXPECT_FALSE(vehicle->isVisible()) << kind->name;
        EXPECT_EQ(vehicle->getPosition(), engine::Vec2(10000, 10000)) << kind->name;
        EXPECT_FALSE(bodyOn(kind->bodySprite(vehicle))) << kind->name;

        vehicle->setActive(true);
        EXPECT_TRUE(vehicle->isActive() && vehicle->isVisible()) << kind->name;
        EXPECT_TRUE(bodyOn(kind->bodySprite(vehicle))) << kind->name;
        for (engine::Node* part : kind->parts(vehicle)) {
            EXPECT_TRUE(part->isVisible()) << kind->name << " " << part->getName();
            // Switching on makes the parts visible but fully transparent. It is the transformation
            // that later brings them to opacity 255.
            EXPECT_EQ(part->getOpacity(), 0) << kind->name << " " << part->getName();
        }

        vehicle->setActive(false);
        EXPECT_FALSE(bodyOn(kind->bodySprite(vehicle))) << kind->name;
        EXPECT_EQ(vehicle->getPosition(), engine::Vec2(10000, 10000)) << kind->name;
        // The bubbles are cast to Node* because a braced list in a range-for needs elements of one
        // type.
        for (engine::Node* node : {vehicle->getRing1(), vehicle->getRing2(),
                                   static_cast<engine::Node*>(vehicle->getBubbles1()),
                                   static_cast<engine::Node*>(vehicle->getBubbles2())})
            EXPECT_FALSE(node->isVisible()) << kind->name << " " << node->getName();
    }
}

TEST_F(VehiclePatternTest, AVehicleWithoutItsFileOrItsPartsIsRefusedWithAnErrorLine) {
    for (const VehicleCase* kind : kVehicles) {
        ::testing::internal::CaptureStderr();
        // A file that cannot be read and a file that lacks the parts must both give nullptr, each
        // with its own error line.
        EXPECT_EQ(kind->create(kind->name, "Missing.lvasset", world, kDriverSergeant), nullptr) << kind->name;
        // The bomb has none of a vehicle's parts.
        EXPECT_EQ(kind->create(kind->name, "Bomb.lvasset", world, kDriverSergeant), nullptr) << kind->name;
        // Capturing ends before the checks, so messages from failed expectations reach the real
        // stderr.
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("ERROR: asset Missing.lvasset cannot be read"), std::string::npos) << errors;
        EXPECT_NE(errors.find("ERROR: asset Bomb.lvasset has no part"), std::string::npos) << errors;
    }
    // Nothing half-built stays in the world.
    for (engine::Node* child : world->getChildren()) EXPECT_EQ(dynamic_cast<VehicleAsset*>(child), nullptr);
}

TEST_F(VehiclePatternTest, TheRiderWearsTheDriversFrameAndTheAnchorOfItsSeat) {
    struct RiderCase {
        DriverType driver;
        const char* frame;
        engine::Vec2 upright;
        engine::Vec2 elephant;
    };
    // The anchor depends on the seat as well as the driver: the propeller and the chicken share
    // the upright one, while the elephant has its own.
    const RiderCase riders[] = {
        {kDriverSergeant, "Staff-Sergeant-Man-01", {0.248f, 0.09f}, {0.661f, 0.422f}},
        {kDriverRed, "Red Man-01", {0.291f, 0.134f}, {0.789f, 0.507f}},
        {kDriverOrvik, "Orvik-01", {0.384f, 0.108f}, {0.84f, 0.421f}},
    };
    for (const RiderCase& rider : riders) {
        auto* propeller = static_cast<PropellerCarAsset*>(build(propellerCase(), world, rider.driver));
        auto* elephant = static_cast<ElephantCarAsset*>(build(elephantCase(), world, rider.driver));
        auto* chicken = static_cast<ChickenCarAsset*>(build(chickenCase(), world, rider.driver));
        // All three must exist before the loop below dereferences them.
        ASSERT_TRUE(propeller && elephant && chicken);
        for (engine::Node* head : {propeller->getRider(), static_cast<engine::Node*>(elephant->getHead()),
                                   static_cast<engine::Node*>(chicken->getHead())})
            EXPECT_TRUE(shows(head, rider.frame)) << rider.frame;
        EXPECT_EQ(propeller->getRider()->getAnchorPoint(), rider.upright) << rider.frame;
        EXPECT_EQ(chicken->getHead()->getAnchorPoint(), rider.upright) << rider.frame;
        EXPECT_EQ(elephant->getHead()->getAnchorPoint(), rider.elephant) << rider.frame;
    }
    // No driver: the rider stays as the file has it.
    auto* riderless = static_cast<PropellerCarAsset*>(build(propellerCase(), world, kDriverNone));
    ASSERT_NE(riderless, nullptr);
    EXPECT_TRUE(shows(riderless->getRider(), "Aviator-Man-01"));
    EXPECT_EQ(riderless->getRider()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(VehiclePatternTest, TheTransformationFadesThePartsInAndStartsTheVehicleWhenTheyAreFullyShown) {
    for (const VehicleCase* kind : kVehicles) {
        VehicleAsset* vehicle = build(*kind, world);
        ASSERT_NE(vehicle, nullptr);
        vehicle->setActive(true);
        vehicle->setPosition(engine::Vec2(300, 400));
        vehicle->startTransformationAnim();
        EXPECT_TRUE(vehicle->getRing1()->isVisible() && vehicle->getRing2()->isVisible()) << kind->name;
        // Three frames are 3 / 60 = 0.05 s. Twelve more make 15 frames, or 0.25 s.
        runFrames(3);  // past 0.05 s: no bubble yet
        EXPECT_FALSE(vehicle->getBubbles1()->isVisible()) << kind->name;
        runFrames(12);  // past 0.25 s: both bubbles burst, ring 1 has grown
        EXPECT_TRUE(vehicle->getBubbles1()->isVisible() && vehicle->getBubbles2()->isVisible()) << kind->name;
        EXPECT_EQ(activeAnimation(vehicle->getBubbles2()), "PropelerCarBubblesAnim2") << kind->name;
        const float before = vehicle->getPositionY();
        // Stops two frames short of the last fade's end. For the propeller (0.6 - 0.25) * 60 - 2 =
        // 19, which makes 34 of its 36 frames; for the others 9 - 2 = 7, which makes 22 of 24.
        runFrames(static_cast<int>((kind->appearance - 0.25f) * 60.0f) - 2);
        // Only the chicken moves while it fades in.
        EXPECT_EQ(vehicle->getPositionY() != before, std::string(kind->name) == "ChickenCar") << kind->name;
        // Carries the clock two frames past the last fade, where the parts must be opaque and the
        // rings hidden.
        runFrames(4);
        for (engine::Node* part : kind->parts(vehicle)) EXPECT_EQ(part->getOpacity(), 255) << kind->name;
        EXPECT_FALSE(vehicle->getRing1()->isVisible() || vehicle->getRing2()->isVisible()) << kind->name;
        const float shown = vehicle->getPositionY();
        runFrames(2);
        // Two frames are enough to tell flight from standing still, as any change of height
        // counts.
        EXPECT_NE(vehicle->getPositionY(), shown) << kind->name << ": flying once fully shown";
    }
}

TEST_F(VehiclePatternTest, TheBackTransformationReplaysTheRingsAndParksAfterFourTenths) {
    for (const VehicleCase* kind : kVehicles) {
        VehicleAsset* vehicle = build(*kind, world);
        ASSERT_NE(vehicle, nullptr);
        vehicle->setActive(true);
        vehicle->setPosition(engine::Vec2(300, 400));
        vehicle->startTransformationAnim();
        // Six frames are 0.1 s, so the back transformation has to take over while the fades are
        // still running.
        runFrames(6);  // still appearing
        vehicle->startBackTransformationAnim();
        EXPECT_TRUE(vehicle->getRing1()->isVisible()) << kind->name;
        // A scale of 0 shows that the ring starts over instead of going on from the size it had
        // reached.
        EXPECT_FLOAT_EQ(vehicle->getRing1()->getScaleX(), 0.0f) << kind->name;
        // Parking is due after 0.4 s, which is 24 frames. The vehicle must still be on at frame 23
        // and off by frame 25, so the check allows one frame either way.
        runFrames(23);
        EXPECT_TRUE(vehicle->isActive()) << kind->name;
        runFrames(2);
        EXPECT_FALSE(vehicle->isActive()) << kind->name;
        EXPECT_EQ(vehicle->getPosition(), engine::Vec2(10000, 10000)) << kind->name;
        EXPECT_FALSE(bodyOn(kind->bodySprite(vehicle))) << kind->name;
    }
}

TEST_F(VehiclePatternTest, ABackTransformationDuringTheAppearanceLeavesTheVehicleParked) {
    for (const VehicleCase* kind : kVehicles) {
        VehicleAsset* vehicle = build(*kind, world);
        ASSERT_NE(vehicle, nullptr);
        vehicle->setActive(true);
        vehicle->setPosition(engine::Vec2(300, 400));
        vehicle->startTransformationAnim();
        runFrames(3);
        vehicle->startBackTransformationAnim();
        // The appearance would have ended at frame 36 at the latest. If its closing step were
        // still pending, it would start the flight and move the parked vehicle away from (10000,
        // 10000).
        runFrames(60);  // well past the end of the appearance's fades
        EXPECT_FALSE(vehicle->isActive()) << kind->name;
        EXPECT_EQ(vehicle->getPosition(), engine::Vec2(10000, 10000)) << kind->name << ": no flight once parked";
        // Switching on again starts no fade by itself, so the parts must stay at opacity 0. A fade
        // left over from the interrupted appearance would raise it during these 30 frames.
        vehicle->setActive(true);
        runFrames(30);
        for (engine::Node* part : kind->parts(vehicle))
            EXPECT_EQ(part->getOpacity(), 0) << kind->name << " " << part->getName() << ": no stale fade";
    }
}

TEST_F(VehiclePatternTest, HidingTheBodyPartiesLeavesTheVehicleOnButUnseen) {
    auto* propeller = static_cast<PropellerCarAsset*>(build(propellerCase(), world));
    ASSERT_NE(propeller, nullptr);
    propeller->setActive(true);
    // The trail is started first, so that finding it inactive below is the effect of hiding the
    // parts.
    propeller->getBubbleTrail()->resetSystem();
    propeller->hideAllBodyParties();
    // Hiding touches only what is seen: the vehicle stays switched on, unlike after
    // setActive(false).
    EXPECT_TRUE(propeller->isActive());
    for (engine::Node* part : propellerCase().parts(propeller)) EXPECT_FALSE(part->isVisible());
    EXPECT_FALSE(propeller->getBubbleTrail()->isActive());
}

// Frame tables written next to the case.
class FrameTableTest : public VehicleFixture {
protected:
    // Wraps the body in a property list, writes it and loads it with Fly and Jump as the required
    // arrays. The stderr text goes to errors, which is overwritten on each call, so a test must
    // read it before loading again.
    bool loadTable(const std::string& body) {
        writeFile(path(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
                                     "</dict></plist>");
        ::testing::internal::CaptureStderr();
        const bool loaded = table.load(path(), {"Fly", "Jump"});
        errors = ::testing::internal::GetCapturedStderr();
        return loaded;
    }
    // A single file in the working directory, overwritten by each call. The error line repeats
    // this path, so the tests search for it.
    static std::string path() { return (std::filesystem::current_path() / "table.plist").string(); }
    VehicleFrameTable table;
    std::string errors;
};

TEST_F(FrameTableTest, ATableNeedsEveryArrayWithAtLeastOneFrameDictionary) {
    const std::string frame = "<dict><key>SpriteFrameName</key><string>a</string><key>xPos</key><real>2</real></dict>";
    struct Case {
        const char* what;
        std::string body;
        bool loads;
    };
    const Case cases[] = {
        {"complete", "<key>Fly</key><array>" + frame + frame + "</array><key>Jump</key><array>" + frame + "</array>",
         true},
        {"an empty array", "<key>Fly</key><array>" + frame + "</array><key>Jump</key><array/>", false},
        {"an array missing", "<key>Fly</key><array>" + frame + "</array>", false},
        {"a frame that is no dictionary",
         "<key>Fly</key><array>" + frame + "</array><key>Jump</key><array><string>x</string></array>", false},
        {"not an array", "<key>Fly</key><array>" + frame + "</array><key>Jump</key><string>x</string>", false},
    };
    for (const Case& c : cases) {
        // Starts from an empty table, so a case with a missing array cannot pass on the arrays of
        // the case before.
        table = VehicleFrameTable();
        EXPECT_EQ(loadTable(c.body), c.loads) << c.what;
        // Compares two booleans: a failed load must name the file in an error line, and a
        // successful one must not.
        EXPECT_EQ(errors.find("ERROR: frame table " + path()) != std::string::npos, !c.loads) << c.what << errors;
    }
    // The last case above was refused, so the complete table is loaded again before its frames are
    // read.
    ASSERT_TRUE(loadTable(cases[0].body));
    EXPECT_EQ(table.frames("Fly").size(), 2u);
    EXPECT_FLOAT_EQ(numberForKey(table.frames("Fly")[0].asValueMap(), "xPos"), 2.0f);
    // The frame has no yPos key, and a missing number reads as 0.
    EXPECT_FLOAT_EQ(numberForKey(table.frames("Fly")[0].asValueMap(), "yPos"), 0.0f);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(VehicleFrameTable().load("Missing.plist", {"Fly"}));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("ERROR: frame table Missing.plist cannot be read"),
              std::string::npos);
}

TEST(FramePassTest, FramesShareThePassTimeEvenlyAndTheEndIsReported) {
    // One pass object is used throughout, so each advance builds on the time and index left by the
    // one before.
    FramePass pass;
    // Three frames in 0.6 s: each shows for more than 0.2 s.
    EXPECT_EQ(pass.advance(0.15f, 0.6f, 3), FramePass::Step::Same);
    // The time adds up to 0.15 + 0.1 = 0.25 s, past the share of 0.6 / 3 = 0.2 s.
    EXPECT_EQ(pass.advance(0.1f, 0.6f, 3), FramePass::Step::Next);
    EXPECT_EQ(pass.index, 1u);
    // The time restarts at 0 on a change of frame, so the extra 0.05 s is not carried into the
    // next one.
    EXPECT_FLOAT_EQ(pass.time, 0.0f);
    EXPECT_EQ(pass.advance(0.25f, 0.6f, 3), FramePass::Step::Next);
    // The index was already 2, the last of the three frames, so running out of time ends the pass.
    EXPECT_EQ(pass.advance(0.25f, 0.6f, 3), FramePass::Step::Ended);
    pass.restart();
    EXPECT_EQ(pass.index, 0u);
    // A one-frame pass ends as soon as its time is up.
    EXPECT_EQ(pass.advance(0.31f, 0.3f, 1), FramePass::Step::Ended);
}

} // namespace
} // namespace actors::testing
