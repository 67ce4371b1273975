/*
 * Fires the guns of three car types and follows the bullets from the pool into flight and back.
 * The type is set before the level opens and decides what a press does: one bullet, a volley of
 * five pellets or, through fireProgramRocket, a homing rocket. flightList_ holds bullets in
 * flight, shotsLeft_ counts the presses still allowed, and a bullet that is done is parked: made
 * inactive and dropped from the list.
 */
#include "PlayFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace play_rules_testing {
namespace {

using ::testing::SizeIs;

class ShootingTest : public PlayFixture {
protected:
    // carType has to be set before PlayFixture::SetUp, so the empty SetUp below leaves that call
    // to this method. The bombs serve as targets for the rockets.
    void openWithCar(int type) {
        carType = type;
        PlayFixture::SetUp();
        Entry entry;
        entry.kind("Bomb", {900}, killMap(true, 0, 0, 0));
        ASSERT_NE(open(entry), nullptr);
    }
    void SetUp() override {}

    int bulletsInFlight() const { return static_cast<int>(run->flightList_.size()); }
};

TEST_F(ShootingTest, ARedShotFliesAlongTheBoatsTiltWithThreePointOneFourForPi) {
    openWithCar(kCarYellow);
    car()->getBoatSprite()->setRotation(20.0f);
    int shots = run->shotsLeft_;
    run->startFire();
    ASSERT_EQ(bulletsInFlight(), 1);
    BulletAsset* bullet = run->flightList_.at(0);
    EXPECT_FLOAT_EQ(bullet->getDirection().x, std::cos(20.0f * 3.14f / 180.0f));
    // Rotation is clockwise while y points up, hence the minus: 20 degrees gives about (0.940,
    // -0.342). The exact pi would change the sine in the fourth decimal, more than this comparison
    // tolerates.
    EXPECT_FLOAT_EQ(bullet->getDirection().y, -std::sin(20.0f * 3.14f / 180.0f));
    EXPECT_FLOAT_EQ(bullet->getBulletRotation(), 20.0f);
    EXPECT_EQ(run->shotsLeft_, shots - 1);
    engine::Vec2 from = bullet->getPosition();
    runFrames(1);
    EXPECT_GT(bullet->getPositionX(), from.x);
    EXPECT_LT(bullet->getPositionY(), from.y) << "nose down, the shot goes down";
}

TEST_F(ShootingTest, AnExhaustedGunSpendsTheShotAndFiresNothing) {
    openWithCar(kCarYellow);
    // Two more shots than the pool has bullets, so the last two presses find shots but no bullet.
    run->shotsLeft_ = 12;
    for (int press = 0; press < 12; ++press) run->startFire();
    EXPECT_EQ(bulletsInFlight(), 10) << "the gun's pool holds ten";
    EXPECT_EQ(run->shotsLeft_, 0);
    run->startFire();
    EXPECT_EQ(bulletsInFlight(), 10);
    EXPECT_EQ(run->shotsLeft_, 0) << "no shot left: the no-bullets sound only";
    std::vector<std::string> shots = traced({"play.shot"});
    ASSERT_THAT(shots, SizeIs(12));
    EXPECT_THAT(shots[9], ::testing::HasSubstr("\"fired\":1"));
    // The eleventh press: nothing is fired, yet the count still drops, 12 - 11 = 1. The thirteenth
    // press leaves no line, so twelve remain.
    EXPECT_THAT(shots[10], ::testing::HasSubstr("\"fired\":0,\"left\":1"));
}

TEST_F(ShootingTest, AVolleyFromANearlyEmptyPoolFiresTheBulletsThatAreFree) {
    openWithCar(kCarGreen);
    // Takes 47 of the pool's 50 bullets, so a volley of five finds only three; the next one finds
    // none and must leave the list as it is.
    for (int i = 0; i < 47; ++i) run->flightList_.pushBack(car()->fireBullet());
    run->fireShotGun();
    EXPECT_EQ(bulletsInFlight(), 50);
    run->fireShotGun();
    EXPECT_EQ(bulletsInFlight(), 50);
}

TEST_F(ShootingTest, PelletsRiseFirstAndFallAtOnePointFivePerSecond) {
    openWithCar(kCarGreen);
    run->startFire();
    ASSERT_EQ(bulletsInFlight(), 5);
    BulletAsset* pellet = run->flightList_.at(0);
    EXPECT_FLOAT_EQ(pellet->getDirection().x, 1.1f);
    EXPECT_FLOAT_EQ(pellet->getDirection().y, 0.3f);
    runFrames(6);
    // After six frames, a tenth of a second, 0.3 - 0.15 = 0.15. The tolerance allows for rounding
    // over six separate steps.
    EXPECT_NEAR(pellet->getDirection().y, 0.3f - 1.5f * 6.0f / 60.0f, 1e-4f);
}

TEST_F(ShootingTest, AHomingRocketPicksTheNearestPartFarEnoughAheadAndNeverOneTakenAlready) {
    openWithCar(kCarCarroty);
    engine::Vec2 muzzle = car()->getPosition() + engine::Vec2(0.0f, -8.0f);
    // By distance alone this part would win, as 199 across counts 99.5; it is passed over because
    // it is not far enough ahead.
    LevelSprite* tooClose = placePart(run->bombs_.at(0), muzzle + engine::Vec2(199.0f, 0.0f));
    // Counts 200, against about 335 for the part below: 150 across and 300 up.
    LevelSprite* nearest = placePart(run->bombs_.at(1), muzzle + engine::Vec2(400.0f, 0.0f));
    // Horizontal distance counts half: 150 across and 300 up is farther than 200 across.
    LevelSprite* farther = placePart(run->bombs_.at(2), muzzle + engine::Vec2(300.0f, 300.0f));

    run->fireProgramRocket();
    ASSERT_EQ(bulletsInFlight(), 1);
    EXPECT_EQ(run->flightList_.at(0)->getTarget(), nearest);
    EXPECT_TRUE(nearest->wasTargeted());
    EXPECT_FALSE(tooClose->wasTargeted());

    // The mark on the nearest part outlasts the first shot, so this rocket must take the next one
    // although the first target is still there.
    run->fireProgramRocket();
    EXPECT_EQ(run->flightList_.at(1)->getTarget(), farther);
    run->fireProgramRocket();
    EXPECT_EQ(run->flightList_.at(2)->getTarget(), nullptr) << "nothing left ahead: straight";
    EXPECT_FLOAT_EQ(run->flightList_.at(2)->getDirection().x, 1.0f);

    // The rocket turns toward its target and points at it.
    BulletAsset* homing = run->flightList_.at(0);
    runFrames(2);
    // The target is level with the muzzle, so the rocket should barely turn.
    EXPECT_NEAR(homing->getRotation(), 0.0f, 3.0f);
}

TEST_F(ShootingTest, ARocketWhoseTargetLosesItsBodyIsParked) {
    openWithCar(kCarCarroty);
    LevelSprite* part = placePart(run->bombs_.at(0), car()->getPosition() + engine::Vec2(500.0f, 0.0f));
    run->fireProgramRocket();
    BulletAsset* rocket = run->flightList_.at(0);
    ASSERT_EQ(rocket->getTarget(), part);
    // The part itself stays in place; losing its enabled body is enough to end the chase on the
    // next frame.
    LevelPhysicsProtocol::LevelGetBox2dBody(part)->SetEnabled(false);
    runFrames(1);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_FALSE(rocket->isActive());
}

TEST_F(ShootingTest, UnderAutomaticBulletsAPressWithNoEnemyAheadFiresExactlyFiveShots) {
    openWithCar(kCarYellow);
    car()->enableBulletsPowerUp();
    int shots = run->shotsLeft_;
    run->startFire();
    EXPECT_EQ(run->shotsLeft_, shots) << "the burst spends no shot";
    runFrames(40);
    EXPECT_FALSE(car()->isBulletsRunning());
    // The counter and the active bullets are checked apart, so a shot counted but never launched
    // would show.
    EXPECT_EQ(run->autoFireCount_, 5);
    int automatic = 0;
    for (BulletAsset* bullet : car()->getAutomaticBullets()) automatic += bullet->isActive() ? 1 : 0;
    EXPECT_EQ(automatic, 5);
}

TEST_F(ShootingTest, BulletsBeyondTheScreenAreParked) {
    openWithCar(kCarYellow);
    run->startFire();
    BulletAsset* bullet = run->flightList_.at(0);
    // Two seconds carry the bullet off the screen. The pointer stays usable because parking keeps
    // the bullet for reuse.
    runFrames(120);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_FALSE(bullet->isActive());
}

} // namespace
} // namespace play_rules_testing
