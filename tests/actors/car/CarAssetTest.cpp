/*
 * Tests the car from creation to the garage screens: bullet pools, powerups measured by distance,
 * turbo phases, the handover of physics bodies to the shield, firing, and the visual effects. Most
 * tests get an active car from drivingCar, which reports to a recording delegate, then advance it
 * with stepBy or runFrames and compare the recorded calls with the expected sequence. stepBy feeds
 * the car an exact distance, while runFrames lets timed actions play. The delegate is shared by
 * the cars of a test, so its lists must be emptied between phases.
 */
#include "tests/actors/car/CarFixture.h"

#include "actors/BulletAsset.h"
#include "actors/CarAssetDelegate.h"
#include "platform/ConfigManager.h"
#include "platform/SharedMediator.h"

#include "level/animation/LevelNodeAnimationProtocol.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/sprites/Sprite.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down every notification as "stop NAME" or "NAME PERCENT".
class RecordingDelegate : public CarAssetDelegate {
public:
    // The request to stop turbo and its actual end are recorded under different texts, because the
    // request comes at the start of the fall and the end comes later.
    void shouldStopTurboAcceleration() override { calls.push_back("shouldStop turbo"); }
    void didStopTurboAcceleration() override { calls.push_back("stop turbo"); }
    void didStopMagnet() override { calls.push_back("stop magnet"); }
    void didStopShield() override { calls.push_back("stop shield"); }
    void didStopDoubleCoins() override { calls.push_back("stop double"); }
    void didStopBulletsPowerup() override { calls.push_back("stop bullets"); }
    void didStop4xPowerup() override { calls.push_back("stop 4x"); }
    void didStopPropellerCarPowerup() override { calls.push_back("stop propeller"); }
    void didStopElephantCarPowerUp() override { calls.push_back("stop elephant"); }
    void didStopChickenCarPowerUp() override { calls.push_back("stop chicken"); }
    void updateTurboProgress(float p) override { progress("turbo", p); }
    void updateMagnetProgress(float p) override { progress("magnet", p); }
    void updateShieldProgress(float p) override { progress("shield", p); }
    void updateDoubleCoinsProgress(float p) override { progress("double", p); }
    void updateBulletProgress(float p) override { progress("bullets", p); }
    void update4xCoinsProgress(float p) override { progress("4x", p); }
    void updatePropellerProgress(float p) override { progress("propeller", p); }
    void updateElephantCarProgress(float p) override { progress("elephant", p); }
    void updateChickenCarProgress(float p) override { progress("chicken", p); }

    // Returns the calls so far and leaves the list empty for the next phase. The percentages are
    // not touched and have to be cleared separately.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    std::vector<float> percents;

private:
    // The name goes into one list and the percentage into the other, so a test can check the order
    // of calls and the numbers independently.
    void progress(const char* name, float percent) {
        calls.push_back(name);
        percents.push_back(percent);
    }
};

class CarAssetTest : public CarFixture {
protected:
    // Returns null when the build fails, so callers assert before using the car. The delegate is
    // attached before activation, which means anything reported during activation is recorded as
    // well.
    CarAsset* drivingCar(CarType type = kCarYellow) {
        CarAsset* car = buildCar(type);
        if (!car) return nullptr;
        car->setCarAssetDelegate(&delegate);
        car->setActive(true);
        return car;
    }
    // One frame whose distance step is exactly `step` units at the car's present speed.
    static void stepBy(CarAsset* car, float step) { car->update(step * 100.0f / car->getCurrentSpeed()); }

    RecordingDelegate delegate;
};

// --- creation ----------------------------------------------------------------------

TEST_F(CarAssetTest, EachGunBuildsItsPoolAndTheAutomaticOneUnderTheCarsParent) {
    struct Case {
        CarType car;
        const char* bullet;
        std::size_t count;
    };
    for (const Case& c : {Case{kCarYellow, "RedBulletAsset", 10}, Case{kCarGreen, "GreenBulletAsset", 50},
                          Case{kCarCarroty, "BlueBulletAsset", 10}}) {
        CarAsset* car = buildCar(c.car);
        ASSERT_NE(car, nullptr) << c.bullet;
        // The cast works because a car type and the gun type it carries share the same numeric
        // value.
        EXPECT_EQ(car->getGunType(), GunType(c.car));
        ASSERT_EQ(car->getBullets().size(), c.count);
        ASSERT_EQ(car->getAutomaticBullets().size(), 10u);
        for (const auto* pool : {&car->getBullets(), &car->getAutomaticBullets()}) {
            for (std::size_t i = 0; i < pool->size(); ++i) {
                BulletAsset* bullet = pool->at(i);
                // The bullets hang under the car's parent and not under the car, so a bullet in
                // flight does not move along with the car that fired it.
                EXPECT_EQ(bullet->getParent(), world);
                EXPECT_EQ(bullet->getLocalZOrder(), 2);
                EXPECT_FALSE(bullet->isActive());
            }
        }
        EXPECT_EQ(car->getBullets().at(0)->getName(), c.bullet);
        EXPECT_EQ(car->getAutomaticBullets().at(0)->getName(), "AutomaticBulletAsset");
    }
}

TEST_F(CarAssetTest, ANewCarIsParkedWithItsEffectsHiddenAndItsIdleBubblesRunning) {
    CarAsset* car = buildCar();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->isActive());
    EXPECT_FALSE(bodyOn(car->getBoatSprite()));
    EXPECT_FALSE(bodyOn(car->part("shild-anim-down")));
    for (const char* effect : {"AirAnim", "ElectricityAnim", "WaterSmoke", "crashed-bomb", "electric-crash",
                               "shild-anim-up", "shild-anim-down", "shild-crash", "TurboBust"})
        EXPECT_FALSE(car->part(effect)->isVisible()) << effect;
    EXPECT_FLOAT_EQ(car->part("crashed-bomb")->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(car->part("electric-crash")->getScale(), 2.0f);
    // Both bubble systems run on a new car, although later tests expect only one of them to run
    // once the engine state is applied.
    EXPECT_TRUE(car->getOnParticles()->isActive());
    EXPECT_TRUE(car->getOffParticles()->isActive());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(car->getTurboParticles(i)->isActive());
        EXPECT_EQ(car->getTurboParticles(i)->getPositionType(), engine::ParticleSystem::PositionType::GROUPED);
    }
    EXPECT_EQ(car->getFireSprite()->getParent(), car->getBoatSprite());
    EXPECT_EQ(car->getFireSprite()->getLocalZOrder(), 5);
    EXPECT_FALSE(car->getFireSprite()->isVisible());
    EXPECT_FLOAT_EQ(car->getMotorStrength(), 1.0f);
    EXPECT_FLOAT_EQ(car->needAirInSeconds(), 120.0f);
    EXPECT_FLOAT_EQ(car->needBatteryInSeconds(), 445.0f);
    EXPECT_FALSE(car->isAnyPowerupEnalable());
    // The body hangs under the head, so turning the head turns the whole driver figure.
    EXPECT_EQ(car->getDriverAsset()->getBody()->getParent(), car->getDriverAsset()->getHead());
}

TEST_F(CarAssetTest, AMissingAssetOrPartFailsWithAnErrorLineAndLeavesTheParentEmpty) {
    EXPECT_THAT(errorLinesOf([&] {
                    EXPECT_EQ(CarAsset::createWithName("NoCar", "NoCar.lvasset", world, kGunRedBullets), nullptr);
                }),
                ElementsAre(::testing::HasSubstr("NoCar.lvasset")));
    // A car file holding only the hull.
    const std::string broken = std::string(GAME_CONTENT_DIR) + "/Levels/CarTestHullOnly.lvasset.plist";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything tries to load the file. The loads below ask for it without the .plist ending.
    std::ofstream(broken) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                             "<key>children</key><array><dict><key>nodeType</key><string>LevelNode</string>"
                             "<key>name</key><string>boat</string></dict></array></dict></plist>";
    // Drops the remembered file lookups so that the file just written is found.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    // Contains is used here instead of ElementsAre because a file holding only the hull may
    // produce further error lines besides the one for this part.
    EXPECT_THAT(errorLinesOf([&] {
                    EXPECT_EQ(CarAsset::createWithName("Hull", "CarTestHullOnly.lvasset", world, kGunRedBullets),
                              nullptr);
                }),
                ::testing::Contains(::testing::HasSubstr("\"TurboBust\"")));
    EXPECT_THAT(errorLinesOf([&] {
                    EXPECT_EQ(DriverAsset::createWithName("Hull", "CarTestHullOnly.lvasset", world), nullptr);
                }),
                ::testing::Contains(::testing::HasSubstr("\"head\"")));
    // None of the failed creations, whether of a car or a driver, may leave a node or a bullet
    // behind in the world.
    EXPECT_EQ(world->getChildrenCount(), 0u);
    // The file lies in the game's own content folder, so it has to be deleted after the test.
    std::remove(broken.c_str());
}

// The rule for the configuration's two consumption values: only a positive
// number replaces the built-in one.
TEST_F(CarAssetTest, OnlyPositiveConsumptionNumbersFromTheConfigurationReplaceTheDefaults) {
    struct Case {
        const char* air;
        const char* battery;
        float expectedAir;
        float expectedBattery;
    };
    SharedMediator* mediator = SharedMediator::sharedMediator();
    mediator->setStringForKey(mediator->getAppVersion(), "AppVersion");
    // The rows cover valid numbers, zero and negative numbers, values of the wrong type, and
    // absent keys. An integer and a real are both accepted, giving 90 and 300.5, while each of the
    // other rows falls back to 120 and 445.
    for (const Case& c : {Case{"<integer>90</integer>", "<real>300.5</real>", 90, 300.5f},
                          Case{"<integer>0</integer>", "<integer>-4</integer>", 120, 445},
                          Case{"<string>fast</string>", "<dict/>", 120, 445}, Case{"", "", 120, 445}}) {
        std::string details;
        // An empty text leaves the key out altogether, which makes the last row test an absent key
        // and not an empty value.
        if (*c.air) details += std::string("<key>NeedAirInSeconds</key>") + c.air;
        if (*c.battery) details += std::string("<key>NeedBatteryInSeconds</key>") + c.battery;
        std::ofstream(ConfigManager::cachedConfigPath())
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Details</key><dict>"
            << details << "</dict></dict></plist>";
        // The same path is rewritten in each round, so the lookups are dropped before the
        // configuration is loaded again. The car is built after that, since it has to see the new
        // values.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        ConfigManager::sharedConfigManager()->loadConfig();
        CarAsset* car = buildCar();
        ASSERT_NE(car, nullptr);
        EXPECT_FLOAT_EQ(car->needAirInSeconds(), c.expectedAir) << c.air;
        EXPECT_FLOAT_EQ(car->needBatteryInSeconds(), c.expectedBattery) << c.battery;
        // The bullets are siblings of the car, so removing only the car would leave its pools in
        // the world for the next round.
        car->removeWithBullets();
    }
}

// --- powerups ---------------------------------------------------------------------

TEST_F(CarAssetTest, EachPowerupCountsItsDistanceReportsWhatIsLeftAndEndsOnTime) {
    struct Case {
        const char* name;
        // Member function pointers fit into std::function with the car as the first argument,
        // which lets one loop drive all the powerups.
        std::function<void(CarAsset*)> enable, reset;
        std::function<bool(CarAsset*)> enabled;
        std::function<void(CarAsset*, float)> length;
    };
    const std::vector<Case> cases = {
        {"magnet", &CarAsset::enableMagnet, &CarAsset::resetMagnet, &CarAsset::isMagnetEnable,
         &CarAsset::setTotalMagnetDistance},
        {"shield", &CarAsset::enableShield, &CarAsset::resetShield, &CarAsset::isShieldEnable,
         &CarAsset::setTotalShieldDistance},
        {"double", &CarAsset::enableDoubleCoins, &CarAsset::resetDoubleCoins, &CarAsset::isDoubleCoinsEnabled,
         &CarAsset::setTotalDoubleCoinsDistance},
        {"bullets", &CarAsset::enableBulletsPowerUp, &CarAsset::resetBulletsPowerUp,
         &CarAsset::isBulletsPowerUpEnabled, &CarAsset::setTotalBulletsPowerUpDistance},
        {"4x", &CarAsset::enable4xPowerUp, &CarAsset::reset4xPowerUp, &CarAsset::is4xPowerUpEnabled,
         &CarAsset::setTotal4xPowerUpDistance},
        {"propeller", &CarAsset::enablePropellerCar, &CarAsset::resetPropellerCar, &CarAsset::isPropellerCarEnable,
         &CarAsset::setTotalPropellerCarPowerUpDistance},
        {"elephant", &CarAsset::enableElephantCar, &CarAsset::resetElephantCar, &CarAsset::isElephantCarEnable,
         &CarAsset::setTotalElephantCarPowerUpDistance},
        {"chicken", &CarAsset::enableChickenCar, &CarAsset::resetChickenCar, &CarAsset::isChickenCarEnable,
         &CarAsset::setTotalChickenCarPowerUpDistance},
    };
    for (const Case& c : cases) {
        CarAsset* car = drivingCar();
        ASSERT_NE(car, nullptr);
        c.length(car, 10.0f);
        c.enable(car);
        EXPECT_TRUE(c.enabled(car)) << c.name;
        EXPECT_TRUE(car->isAnyPowerupEnalable());
        // Only the percentages are cleared. The call list is kept, so the count of eight below
        // also proves that enabling sent no notification.
        delegate.percents.clear();
        // Three steps of 2.5 use 7.5 of the 10 units and report 75, 50 and 25 percent left. The
        // vehicle powerups change the car's speed, but stepBy divides by the current speed, so
        // each frame still covers 2.5 units.
        for (int frame = 0; frame < 3; ++frame) stepBy(car, 2.5f);
        c.reset(car);  // a second pickup lengthens it
        // The count starts again from zero, so four more steps are needed to reach 10. Without the
        // reset the first of them would already have ended the powerup.
        for (int frame = 0; frame < 4; ++frame) stepBy(car, 2.5f);
        EXPECT_FALSE(c.enabled(car)) << c.name;
        EXPECT_THAT(delegate.percents, ElementsAre(75, 50, 25, 75, 50, 25, 0)) << c.name;
        const std::vector<std::string> calls = delegate.take();
        // Seven progress reports plus one stop. The stop comes last, after the report of zero
        // percent.
        ASSERT_EQ(calls.size(), 8u) << c.name;
        EXPECT_EQ(calls.back(), std::string("stop ") + c.name);
        car->update(1.0f);
        EXPECT_THAT(delegate.take(), IsEmpty()) << "an ended powerup counts no more";
        car->removeWithBullets();
    }
}

TEST_F(CarAssetTest, APowerupWithoutALengthEndsInItsFirstFrameWithNothingLeft) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    car->enableMagnet();
    // The frame takes no time and no length was set, so both the distance run and the total are
    // zero. The powerup must still end, and it must report 0 instead of the undefined result of 0
    // / 0.
    car->update(0.0f);
    EXPECT_THAT(delegate.take(), ElementsAre("magnet", "stop magnet"));
    EXPECT_THAT(delegate.percents, ElementsAre(0.0f)) << "not a division by a zero length";
}

TEST_F(CarAssetTest, VehiclesSetTheCarsSpeedAndGiveItBackAndTheBulletsPowerupWidensTheBlast) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    // A known speed is set first so that the value given back by each vehicle can be told apart
    // from the vehicle's own speed.
    car->setCurrentSpeed(400.0f);
    struct Case {
        std::function<void(CarAsset*)> enable, disable;
        float speed;
    };
    for (const Case& c : {Case{&CarAsset::enablePropellerCar, &CarAsset::disablePropellerCar, 650},
                          Case{&CarAsset::enableElephantCar, &CarAsset::disableElephantCar, 550},
                          Case{&CarAsset::enableChickenCar, &CarAsset::disableChickenCar, 600}}) {
        c.enable(car);
        EXPECT_FLOAT_EQ(car->getCurrentSpeed(), c.speed);
        c.disable(car);
        EXPECT_FLOAT_EQ(car->getCurrentSpeed(), 400.0f);
    }
    EXPECT_FLOAT_EQ(car->getBulletRadius(), 20.0f);
    car->enableBulletsPowerUp();
    // The flag is raised by hand so that the check after disabling shows that it was cleared along
    // with the powerup.
    car->setBulletsRunning(true);
    EXPECT_FLOAT_EQ(car->getBulletRadius(), 40.0f);
    car->disableBulletsPowerUp();
    EXPECT_FALSE(car->isBulletsRunning());
    // Discards the calls recorded so far, so that only the magnet's notification is compared.
    delegate.take();
    car->disableMagnet();
    EXPECT_THAT(delegate.take(), ElementsAre("stop magnet")) << "a disable while off still notifies";
}

TEST_F(CarAssetTest, TurboClimbsHoldsAndFallsOverItsLengthWithTheShakeAmplitudes) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    car->setTotalTurboDistance(100.0f);
    car->enableTurbo();
    EXPECT_FLOAT_EQ(car->getTurboScreenShakeOffset(), 2.0f);
    EXPECT_TRUE(car->part("TurboBust")->isVisible());
    EXPECT_TRUE(car->getTurboParticles(0)->isActive());
    struct Expect {
        int frame;
        float bonus;
        float shake;
    };
    // At 1.5 units a frame the bonus climbs by 200 per unit, so frame 13 at 19.5 units has 3900.
    // Frame 14 reaches 21 units and is capped at 4000, but it keeps the climbing shake of 2 until
    // the next frame. Frame 54 is at 81 units and in the fall, where the bonus is the remaining
    // distance times 200: 19 * 200 = 3800. Frame 66 at 99 units has 200 left.
    const std::vector<Expect> table = {{1, 300, 2},   {2, 600, 2},   {13, 3900, 2}, {14, 4000, 2},
                                       {15, 4000, 5}, {53, 4000, 5}, {54, 3800, 1}, {66, 200, 1}};
    // Index of the next row to check. It advances only when its frame comes up, so the rows must
    // stay in ascending order and within the loop's 66 frames, or the remaining ones would be
    // skipped silently.
    std::size_t next = 0;
    int shouldStops = 0;
    for (int frame = 1; frame <= 66; ++frame) {
        stepBy(car, 1.5f);
        for (const std::string& call : delegate.take()) shouldStops += call == "shouldStop turbo";
        if (next < table.size() && table[next].frame == frame) {
            EXPECT_NEAR(car->getBonusSpeed(), table[next].bonus, 0.05f) << "frame " << frame;
            EXPECT_FLOAT_EQ(car->getTurboScreenShakeOffset(), table[next].shake) << "frame " << frame;
            ++next;
        }
        // The visible boost and its particles stop where the fall begins, while the turbo itself
        // stays enabled and its bonus keeps shrinking until the length is used up.
        if (frame == 54) {
            EXPECT_EQ(shouldStops, 1);
            EXPECT_FALSE(car->part("TurboBust")->isVisible());
            EXPECT_FALSE(car->getTurboParticles(2)->isActive());
        }
    }
    delegate.percents.clear();
    // Frame 67 brings the distance to 100.5 of 100 units. The last report is therefore -0.5
    // percent, since the overshoot is passed on without clamping.
    stepBy(car, 1.5f);
    EXPECT_THAT(delegate.take(), ElementsAre("turbo", "stop turbo"));
    EXPECT_NEAR(delegate.percents.at(0), -0.5f, 1e-3f);
    EXPECT_FALSE(car->isTurboEnable());
    EXPECT_FLOAT_EQ(car->getBonusSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(car->getTurboScreenShakeOffset(), 0.0f);
    EXPECT_EQ(shouldStops, 1);
}

TEST_F(CarAssetTest, TurboAskedToStopOnceWhenAStepLandsExactlyOnTheFallsStart) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    car->setTotalTurboDistance(100.0f);
    car->enableTurbo();
    std::vector<int> asked;
    for (int frame = 1; frame <= 100; ++frame) {
        stepBy(car, 1.0f);
        for (const std::string& call : delegate.take())
            if (call == "shouldStop turbo") asked.push_back(frame);
    }
    // With steps of 1 unit, frame 80 lands exactly on 80 units and still belongs to the hold. The
    // request comes in frame 81, and the 19 falling frames after it must not repeat it.
    EXPECT_THAT(asked, ElementsAre(81));
    EXPECT_FALSE(car->isTurboEnable());
}

TEST_F(CarAssetTest, ASecondTurboInTheHoldKeepsTheBonusAndRestartsTheCount) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    car->setTotalTurboDistance(100.0f);
    car->enableTurbo();
    // Thirty steps make 45 units, well inside the hold between 20 and 80.
    for (int frame = 0; frame < 30; ++frame) stepBy(car, 1.5f);
    car->resetTurbo();
    stepBy(car, 1.5f);
    // A fresh climb would give only 300 after one step of 1.5 units. The full bonus shows that the
    // restart resets the distance without dropping the speed already gained.
    EXPECT_FLOAT_EQ(car->getBonusSpeed(), 4000.0f);
    EXPECT_FLOAT_EQ(car->powerup(kCarTurbo).distanceRun, 1.5f);
}

TEST_F(CarAssetTest, TheShieldTakesOverTheBodiesAndGivesThemBackOnlyToAnActiveCar) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    engine::Node* hull = car->getBoatSprite();
    engine::Node* head = car->getDriverAsset()->getHead();
    engine::Node* shield = car->part("shild-anim-down");
    EXPECT_TRUE(bodyOn(hull));
    EXPECT_TRUE(bodyOn(head));
    // While the shield is on, only its own body takes part in collisions. Hull and head must be
    // off, or one hit would be registered by several bodies.
    car->enableShield();
    EXPECT_TRUE(bodyOn(shield));
    EXPECT_FALSE(bodyOn(hull));
    EXPECT_FALSE(bodyOn(head));
    EXPECT_TRUE(car->part("shild-anim-up")->isVisible());
    car->disableShield();
    EXPECT_TRUE(bodyOn(hull));
    EXPECT_TRUE(bodyOn(head));
    EXPECT_FALSE(bodyOn(shield));
    EXPECT_FALSE(shield->isVisible());

    car->enableShield();
    // Parking with the shield still on switches off all three bodies. The later disableShield
    // would normally hand the bodies back, so it has to look at whether the car is active.
    car->setActive(false);
    EXPECT_FALSE(bodyOn(hull) || bodyOn(head) || bodyOn(shield));
    car->disableShield();
    EXPECT_FALSE(bodyOn(hull) || bodyOn(head)) << "a parked car stays without bodies";
}

// --- effects and firing --------------------------------------------------------------

TEST_F(CarAssetTest, TiltFollowsTheVerticalVelocityOnlyInsideItsTwoBands) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    engine::Node* head = car->getDriverAsset()->getHead();
    struct Case {
        float velocity;
        float hull;  // NAN: unchanged from the previous row
        float head;
    };
    // Negative velocities tilt only between -5 and -1, both ends excluded: -3 turns the hull by
    // 3.6 and the head by -0.9. From 0 up to but not including 5 the factors are -1.8 for the hull
    // and 0.9 for the head, so 2 gives -3.6 and 1.8. Outside both bands the last angles stay as
    // they are.
    const std::vector<Case> cases = {{-3, 3.6f, -0.9f}, {-1, NAN, NAN}, {-5, NAN, NAN}, {-0.5f, NAN, NAN},
                                     {5, NAN, NAN},     {2, -3.6f, 1.8f}, {0, 0, 0},    {4.5f, -8.1f, 4.05f}};
    float hull = 0, face = 0;
    for (const Case& c : cases) {
        car->animWithVelocity(c.velocity);
        // A NaN never equals itself, so the marker has to be tested with isnan. Hull and head are
        // updated together, since a row changes both or neither.
        if (!std::isnan(c.hull)) hull = c.hull, face = c.head;
        EXPECT_NEAR(car->getBoatSprite()->getRotation(), hull, 1e-4f) << c.velocity;
        EXPECT_NEAR(car->part("boat-bg")->getRotation(), hull, 1e-4f) << c.velocity;
        EXPECT_NEAR(head->getRotation(), face, 1e-4f) << c.velocity;
    }
}

TEST_F(CarAssetTest, FiringTakesTheFirstParkedBulletOfThePoolAndNullWhenAllFly) {
    CarAsset* red = drivingCar(kCarYellow);
    ASSERT_NE(red, nullptr);
    red->setPosition(engine::Vec2(200, 300));
    std::set<BulletAsset*> fired;
    for (int i = 0; i < 10; ++i) {
        BulletAsset* bullet = red->fireBullet();
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet, red->getBullets().at(i)) << "pool order";
        EXPECT_TRUE(bullet->isActive());
        // The bullet starts 8 units below the car's own position, here 300 - 8 = 292.
        EXPECT_EQ(bullet->getPosition(), engine::Vec2(200, 292));
        fired.insert(bullet);
    }
    EXPECT_EQ(red->fireBullet(), nullptr);
    // With the other nine still flying, parking number 3 makes it the only one available, and the
    // pool must hand out that same object again.
    red->getBullets().at(3)->setActive(false);
    EXPECT_EQ(red->fireBullet(), red->getBullets().at(3));

    CarAsset* green = drivingCar(kCarGreen);
    ASSERT_NE(green, nullptr);
    int blasts = 0;
    for (;; ++blasts) {
        // One blast takes five bullets, so the pool of 50 gives ten full blasts. The count is
        // tested before firing, which keeps a sixth bullet from being taken, and the eleventh
        // blast gets none and leaves the loop before the counter rises.
        int pellets = 0;
        while (pellets < 5 && green->fireBullet()) ++pellets;
        if (pellets < 5) break;
    }
    EXPECT_EQ(blasts, 10);
    // The automatic pool is separate and still full, although the gun's own pool has just been
    // used up.
    for (int i = 0; i < 10; ++i) EXPECT_NE(green->fireAutomaticBullet(), nullptr);
    EXPECT_EQ(green->fireAutomaticBullet(), nullptr);
}

TEST_F(CarAssetTest, TheMuzzleFlashGrowsFadesAndHidesAndIsNotRestartedWhileShowing) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    engine::Sprite* flash = car->getFireSprite();
    car->startFireAnim();
    EXPECT_TRUE(flash->isVisible());
    EXPECT_EQ(flash->getPosition(), car->getGun()->getPosition() + engine::Vec2(0, -32));
    runFrames(6);  // 0.1 s into the growth
    const float grown = flash->getScale();
    EXPECT_GT(grown, 1.5f);
    car->startFireAnim();
    EXPECT_FLOAT_EQ(flash->getScale(), grown) << "a visible flash is left alone";
    // Together with the six frames before, this makes about 0.43 s from the first start. If the
    // second call had restarted the flash, its end would have moved back.
    runFrames(20);
    EXPECT_FALSE(flash->isVisible());
    // The sequence is kept and reused between shots, so a second run must work after the first has
    // finished.
    car->startFireAnim();
    EXPECT_TRUE(flash->isVisible()) << "the retained sequence runs again";
}

TEST_F(CarAssetTest, AnElectricShockBlinksTwiceAndItsEndRestoresTheBubblesByTheEngine) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    auto* hull = static_cast<engine::Sprite*>(car->getBoatSprite());
    car->startElectricityAnim();
    // The hull disappears through its opacity, so that is what the test reads. The background and
    // the driver are switched by visibility instead.
    EXPECT_EQ(hull->getOpacity(), 0);
    EXPECT_FALSE(car->part("boat-bg")->isVisible());
    EXPECT_FALSE(car->getDriverAsset()->isVisible());
    EXPECT_FALSE(car->getOnParticles()->isActive());
    EXPECT_FALSE(car->getOffParticles()->isActive());
    runFrames(12);  // 0.2 s: past the first restore, before the shock returns
    EXPECT_EQ(hull->getOpacity(), 255);
    // Now 33 frames or 0.55 s have passed since the start. The shock stays on after the second
    // blink until it is stopped explicitly.
    runFrames(21);  // past 0.5 s: both blinks done, shocked again
    EXPECT_EQ(hull->getOpacity(), 0);
    EXPECT_TRUE(car->part("ElectricityAnim")->isVisible());
    // The stop has to restore one bubble system according to the engine state. It must not simply
    // switch both back on, even though both were turned off by the shock.
    car->stopElectricityAnim();
    EXPECT_EQ(hull->getOpacity(), 255);
    EXPECT_TRUE(car->getDriverAsset()->isVisible());
    EXPECT_FALSE(car->getOnParticles()->isActive()) << "no touch holds the engine on";
    EXPECT_TRUE(car->getOffParticles()->isActive());
}

TEST_F(CarAssetTest, TheHiddenDefaultFigureStaysHiddenWhenTheShockEnds) {
    CarAsset* car = buildCar(kCarYellow, kDriverNone);
    ASSERT_NE(car, nullptr);
    car->startElectricityAnim();
    // Forty frames are about 0.67 s, so both blinks have restored and hidden the parts before the
    // stop. None of those restores may reveal a driver that was hidden to begin with.
    runFrames(40);
    car->stopElectricityAnim();
    EXPECT_FALSE(car->getDriverAsset()->isVisible());
    EXPECT_TRUE(car->part("boat-bg")->isVisible());
}

TEST_F(CarAssetTest, EffectsStartOnceAndCrashesHideTheCar) {
    CarAsset* car = drivingCar();
    ASSERT_NE(car, nullptr);
    car->startBottomCrashAnim();
    car->startBottomCrashAnim();
    // The trace is filtered by both texts at once, so only looping starts of this sound are
    // counted. A second loop would keep playing after a single stop.
    EXPECT_EQ(traced({"Xaxuni_Loop", "\"loop\":true"}).size(), 1u) << "a running scrape starts no second loop";
    EXPECT_TRUE(car->part("WaterSmoke")->isVisible());
    car->stopBottomCrashAnim();
    EXPECT_FALSE(car->isBottomCrashRunning());
    EXPECT_FALSE(car->part("WaterSmoke")->isVisible());

    car->startAirAnim();
    EXPECT_TRUE(car->part("AirAnim")->isVisible());
    car->stopAirAnim();
    EXPECT_FALSE(car->part("AirAnim")->isVisible());

    // The method takes a point in world space, so the shield's position is converted from the
    // car's space first. The offset (0, 10) points straight up at 90 degrees, and the sprite is
    // given the negative of that angle.
    car->startShieldCrashAnimAtPoint(car->convertToWorldSpace(car->part("shild-anim-down")->getPosition()) +
                                     engine::Vec2(0, 10));
    EXPECT_NEAR(car->part("shild-crash")->getRotation(), -90.0f, 1e-3f) << "straight above turns it by -90";
    EXPECT_TRUE(car->part("shild-crash")->isVisible());

    car->startBombCrashAnim();
    EXPECT_FALSE(car->getBoatSprite()->isVisible());
    // The gun is hidden by its own flag as well. Being drawn under a hidden hull would not change
    // what isVisible returns for the gun itself.
    EXPECT_FALSE(car->getGun()->isVisible());
    EXPECT_TRUE(car->part("crashed-bomb")->isVisible());
    car->stopBombCrashAnim();
    EXPECT_FALSE(car->part("crashed-bomb")->isVisible());
}

// --- the garage's screens -------------------------------------------------------------

TEST_F(CarAssetTest, MenuScreensStopTheEngineAndTakeEveryBodyAwayForGood) {
    CarAsset* car = buildCar(kCarGreen);
    ASSERT_NE(car, nullptr);
    car->prepareForMenu();
    EXPECT_FALSE(car->getOnParticles()->isActive());
    EXPECT_FALSE(car->getOffParticles()->isActive());
    // The propeller keeps its node on menu screens and only loses its running animation, which the
    // null result shows.
    EXPECT_EQ(dynamic_cast<LevelNodeAnimationProtocol*>(car->part("propeller"))->getActiveAnimation(), nullptr);
    car->removeBody();
    // The bodies are looked at after one frame has run, so a removal that completes during the
    // frame is counted too.
    runFrames(1);
    // This asks whether a body exists at all, which is stricter than the switched-off state tested
    // elsewhere. After removal there is nothing left for a later activation to turn on.
    EXPECT_FALSE(hasBody(car->getBoatSprite()));
    EXPECT_FALSE(hasBody(car->getDriverAsset()->getHead()));
    EXPECT_FALSE(hasBody(car->part("shild-anim-down")));
    for (std::size_t i = 0; i < car->getBullets().size(); ++i)
        EXPECT_FALSE(hasBody(car->getBullets().at(i)->getBulletSprite()));
    engine::Sprite* gun = engine::Sprite::create();
    // A replacement gun must be attached to the hull so that it tilts and moves with it, and the
    // swap must leave the hull itself in place.
    car->setGun(gun);
    EXPECT_EQ(gun->getParent(), car->getBoatSprite());
    EXPECT_EQ(car->getBoatSprite(), car->part("boat"));
}

} // namespace
