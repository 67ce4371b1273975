/*
 * Gives the rule tests a run they can drive from outside. PlayFixture opens a scene from a level
 * entry, keeps it in run, and offers short ways to the car, its boat and contacts made without the
 * physics engine, while RunScene makes the scene's inner members public so that tests can read and
 * set them. SetUp() has to come before open(), and open() before any helper that goes through run,
 * such as car(), boat() or touch().
 */
#pragma once

#include "tests/play/support/LevelEntry.h"
#include "tests/play/support/PlaySceneTest.h"

#include "actors/BombAsset.h"
#include "actors/BulletAsset.h"
#include "actors/CarAsset.h"
#include "actors/CarBuilding.h"
#include "actors/DriverAsset.h"
#include "actors/CoinsAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/PowerupAsset.h"
#include "app/flow/GameManager.h"
#include "level/LevelSprite.h"
#include "level/physics/LevelContactInfo.h"
#include "level/physics/LevelPhysicsProtocol.h"
#include "play/SubmarineLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

#include <box2d/box2d.h>

#include <string>
#include <tuple>
#include <vector>

namespace play_rules_testing {

using play_testing::Entry;

// The run with what the rules work on in reach.
class RunScene : public SubmarineLayer {
public:
    using GameplayLayer::amebaFishes_;
    using GameplayLayer::bluebbers_;
    using GameplayLayer::bombs_;
    using GameplayLayer::eyeFishes_;
    using GameplayLayer::chickenCar_;
    using GameplayLayer::elephantCar_;
    using GameplayLayer::propellerCar_;
    using GameplayLayer::sceneBubbles_;
    using GameplayLayer::car_;
    using GameplayLayer::cockFishes_;
    using GameplayLayer::greenFishes_;
    using GameplayLayer::monsterFishes_;
    using GameplayLayer::enemies_;
    using GameplayLayer::coins_;
    using GameplayLayer::dangerSigns_;
    using GameplayLayer::enemyKilledByPowerUps_;
    using GameplayLayer::enemyKilledByRocket_;
    using GameplayLayer::enemyKilledByShield_;
    using GameplayLayer::autoFireCount_;
    using GameplayLayer::flightList_;
    using GameplayLayer::gameOverMenu_;
    using GameplayLayer::isEndless_;
    using GameplayLayer::pauseMenu_;
    using GameplayLayer::powerups_;
    using GameplayLayer::shotsLeft_;
    using GameplayLayer::thrust_;
    using GameplayLayer::timelineDistance_;
    using GameplayLayer::timelines_;
    using GameplayLayer::travelledDistance_;
    using GameplayLayer::upgradeInfoLayer_;
};

// Builds what a hit by an enemy costs: lethal ends the run, air and battery are amounts taken off,
// and speed is the share lost, so 0.1 leaves nine tenths. The key for the lethal flag is
// "Character".
inline engine::ValueMap killMap(bool lethal, float air, float battery, float speed, bool shake = false) {
    engine::ValueMap kill;
    kill["Character"] = engine::Value(lethal);
    kill["Air"] = engine::Value(air);
    kill["Battery"] = engine::Value(battery);
    kill["Speed"] = engine::Value(speed);
    kill["ShakeScreen"] = engine::Value(shake);
    return kill;
}

// A run of a hand-made level entry in the submarine world (see
// PlaySceneTest); the store selects the car of carType.
class PlayFixture : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        // The car type goes into the store before the manager is asked for and before a scene is
        // opened, so that both find it there.
        store()->setIntegerForKey("SelecredCarType", carType);
        GameManager::getInstance();
    }
    void TearDown() override {
        // Lets go of the scene first, so that this reference does not keep it alive while the base
        // class clears up.
        run = nullptr;
        PlaySceneTest::TearDown();
    }

    // Puts the new scene into run, replacing an earlier one, and runs one frame so that it has
    // been updated once before a test works on it. A failed opening leaves run null and returns
    // null, which callers have to check.
    RunScene* open(const Entry& entry, int levelIndex = 0, bool endless = false) {
        RunScene* scene = openHandMade<RunScene>(entry.map(), levelIndex, endless);
        run = scene;
        if (scene) runFrames(1);
        return scene;
    }

    // Reads through run without a check, so it needs a successful open() first.
    CarAsset* car() const { return run->car_; }

    static LevelContactInfo contact(engine::Node* a, engine::Node* b, const engine::Vec2& point = {}) {
        LevelContactInfo info;
        info.nodeA = a;
        info.nodeB = b;
        info.contactPoint = point;
        return info;
    }
    LevelSprite* boat() const { return dynamic_cast<LevelSprite*>(car()->getBoatSprite()); }
    // Calls the handler at once and in the given order of nodes, so the effects can be checked
    // right after it returns. Tests in which the place of the contact matters must pass a point.
    void touch(engine::Node* a, engine::Node* b, const engine::Vec2& point = {}) {
        run->didBeginContact(contact(a, b, point));
    }

    // A node without a body gives false, just as one whose body is disabled.
    static bool bodyOn(const engine::Node* node) {
        const b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(node);
        return body && body->IsEnabled();
    }

    // A pooled enemy switched into play at the point, and its first part with a body.
    template <class Pool>
    static LevelSprite* partInPlay(Pool& pool, std::size_t index = 0, const engine::Vec2& at = {600.0f, 300.0f}) {
        // It is the enemy that is moved to the point, in its parent's coordinates; the part keeps
        // its own offset from there. Use placePart() where the part itself has to be at a place.
        auto* enemy = pool.at(index);
        enemy->setActive(true);
        enemy->setPosition(at);
        return enemy->getTargets().at(0);
    }

    // Puts the enemy's first target part at the world point.
    static LevelSprite* placePart(ObstacleAsset* enemy, const engine::Vec2& world) {
        enemy->setActive(true);
        LevelSprite* part = enemy->getTargets().at(0);
        // The offset tells how far the part lies from its enemy in the world. If the part is 30 to
        // the right and has to be at 500, the enemy goes to 470, converted back into its parent's
        // coordinates.
        engine::Vec2 offset = part->getParent()->convertToWorldSpace(part->getPosition()) -
                              enemy->getParent()->convertToWorldSpace(enemy->getPosition());
        enemy->setPosition(enemy->getParent()->convertToNodeSpace(world - offset));
        return part;
    }

    // The car the store selects (its gun is of the same number); set before SetUp.
    int carType = kCarYellow;
    // Empty until open() and again after TearDown().
    engine::RefPtr<RunScene> run;
};

} // namespace play_rules_testing
