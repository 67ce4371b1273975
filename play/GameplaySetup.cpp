/*
 * Turns a level's entry into a run that is ready to play: scenery layers, rewards, speeds, spawn
 * timelines, lanes, actors, the marker at the level's end and the car's powerup distances.
 * setLevel drives all of it, and its order matters, because buildPools looks at the timelines to
 * decide which kinds to build at all. Actors are made up front in the game world and kept in
 * pools, or in a single member for the beetle and the end marker. Enemy kinds are listed a second
 * time in enemies_, which the shooting code searches for targets. An actor that cannot be built
 * leaves a gap, and the setup goes on without it.
 */
#include "play/GameplayLayer.h"

#include "play/LevelEntry.h"
#include "play/PlayNavigation.h"
#include "play/SpawnLanes.h"

#include "actors/AmebaFish.h"
#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "actors/BluebberAsset.h"
#include "actors/BombAsset.h"
#include "actors/CarAsset.h"
#include "actors/CoinsAsset.h"
#include "actors/EyeFish.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FishSchoolAsset.h"
#include "actors/FlowerFishChildAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "actors/MotherFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/PowerupAsset.h"
#include "actors/RocketAsset.h"
#include "actors/RunnerFishes.h"
#include "app/CharacterManager.h"
#include "app/LevelManager.h"
#include "overlays/DangerSign.h"
#include "platform/ConfigManager.h"
#include "platform/SharedMediator.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <cmath>
#include <string>

namespace {

// The order counts: buildLevelEndMarker compares the current index with the first entry to choose
// the car it shows, and treats any other stage end as the second stage.
constexpr int kStageEndLevels[] = {3, 7};
constexpr int kLastStoryLevel = 7;
constexpr int kClosingLevel = 7;

// Makes one actor of a kind in the game world; null (its factory has said
// why) when its asset cannot be built.
template <class Kind>
Kind* makeActor(const std::string& name, engine::Node* world) {
    // The asset file is the name plus its extension, so "Bomb" loads "Bomb.lvasset". Without a
    // world nothing is built, and the caller sees the same null as for a failed asset.
    return world ? Kind::createWithName(name, name + ".lvasset", world) : nullptr;
}

// Fills a pool with count actors of a kind, each with the kind's kill map
// and, for enemies, listed in the run's enemies.
template <class Kind, class Pool>
void fillPool(Pool& pool, int count, const std::string& name, engine::Node* world, const engine::ValueMap& killMap,
              engine::RefVector<ObstacleAsset>& enemies) {
    for (int i = 0; i < count; ++i) {
        Kind* actor = makeActor<Kind>(name, world);
        // The first failure ends the filling, since each further pass would ask for the very same
        // asset. Actors already pooled stay, so a pool can hold fewer than count, or none.
        if (!actor) return;
        actor->setKillStats(killMap);
        pool.pushBack(actor);
        // The two lists are indexed independently. With five bluebbers built first, the bomb at
        // index 0 of its pool is at index 5 of the enemies.
        enemies.pushBack(actor);
    }
}

// A kind's kill map with its drains checked: what a hit takes from air,
// battery and speed must be a finite number, not below 0. Anything else (a
// NaN speed loss stops the car and with it the run for good) takes the
// default of a missing key, 0, after an "ERROR:" line.
engine::ValueMap checkedKillMap(const engine::ValueMap& level, const char* kind) {
    // The values are nested: the level, then the kind, then "Kill". A copy is taken because the
    // loop below overwrites bad drains, while the level entry itself must stay as it was read.
    engine::ValueMap killMap = level_entry::dictionary(level_entry::dictionary(level, kind), "Kill");
    for (const char* drain : {"Air", "Battery", "Speed"}) {
        auto found = killMap.find(drain);
        // A missing drain stays missing and logs nothing; only those present are checked.
        if (found == killMap.end()) continue;
        const engine::Value::Type type = found->second.getType();
        // Containers and null are ruled out by their type first, so that asFloat is asked only of
        // plain values.
        const bool number = type != engine::Value::Type::MAP && type != engine::Value::Type::VECTOR &&
                            type != engine::Value::Type::INT_KEY_MAP && !found->second.isNull();
        const float value = number ? found->second.asFloat() : 0.0f;
        // A drain of -2 is finite but below 0, so it falls through, is logged and becomes 0, while
        // 0 itself passes. The finite check is needed besides the comparison, because infinity is
        // also at least 0.
        if (number && std::isfinite(value) && value >= 0.0f) continue;
        engine::log("ERROR: level entry \"%s\" \"Kill\" \"%s\" is no finite number of at least 0; it takes 0",
                    kind, drain);
        found->second = 0.0f;
    }
    return killMap;
}

bool isStageEnd(int levelIndex) {
    for (int level : kStageEndLevels) {
        if (level == levelIndex) return true;
    }
    return false;
}

} // namespace

void GameplayLayer::setLevel(const engine::ValueMap& level) {
    levelMap_ = level;
    loadBackLayer();
    loadMiddleLayers();
    loadTopLayers();
    scheduleUpdate();

    readLevelValues(level);
    // Each kind gets its times and starts again at the first one. This has to come before
    // buildPools, which takes an empty timeline to mean that the kind does not appear and builds
    // nothing for it.
    for (int kind = 0; kind < kSpawnTimelineCount; ++kind) {
        timelines_[kind].timeIndex = 0;
        timelines_[kind].times = level_entry::times(level, spawnTimelineKey(static_cast<SpawnTimelineKind>(kind)));
    }
    spawnLanes_ = spawn_lanes::makeLanes(appendedOrigin_.y);
    // The bag starts out holding the full set of lanes just made.
    laneBag_ = spawnLanes_;
    buildPools(level);
    buildLevelEndMarker();
    handPowerupDistancesToCar(level);

    // Decided for the level this run plays (the navigator holds its index
    // by now), so completing level 7 shows the panel whatever came before.
    int levelIndex = play_navigation::currentLevelIndex();
    // The panel is made once per layer at most, and only while CLOSURE_INFO reads 0. It is added
    // hidden, with this layer as its delegate, so setup prepares it without showing it.
    if (!closureLayer_ && levelIndex == kClosingLevel &&
        SharedMediator::sharedMediator()->getIntForKey("CLOSURE_INFO") == 0) {
        closureLayer_ = GameClosureLayer::create();
        if (closureLayer_) {
            closureLayer_->setDelegate(this);
            closureLayer_->setVisible(false);
            // The panel belongs with the UI; a layer that has no UI node carries it directly.
            engine::Node* ui = getUINode();
            (ui ? ui : this)->addChild(closureLayer_, 10);
        }
    }

    // The counts are taken from the finished pools, not from the numbers asked for, so an asset
    // that failed to build shows here as a smaller count.
    engine::trace::Event("play.setup")
        .field("level", levelIndex)
        .field("stage", stage_)
        .field("distance", static_cast<double>(levelDistance_))
        .field("distanceCoins", static_cast<double>(distanceCoins_))
        .field("enemies", static_cast<int>(enemies_.size()))
        .field("coins", static_cast<int>(coins_.size()))
        .field("bonusCoins", static_cast<int>(bonusCoins_.size()))
        .field("powerups", static_cast<int>(powerups_.size()))
        .field("dangerSigns", static_cast<int>(dangerSigns_.size()))
        .field("marker", goldBox_ ? "GoldBox" : stageComplete_ ? "StageComplete" : "none");
}

void GameplayLayer::readLevelValues(const engine::ValueMap& level) {
    using level_entry::integer;
    using level_entry::kindNumber;
    using level_entry::number;

    stage_ = integer(level, "Stage");
    level_ = integer(level, "Level");
    levelDistance_ = number(level, "Distance");
    // This amount depends on more than the entry: the game's details, the level being played and
    // the last unlocked level go in too. The navigator must therefore hold the current index
    // before this method runs.
    distanceCoins_ = level_entry::distanceRewardRate(level, ConfigManager::sharedConfigManager()->getDetails(),
                                                     play_navigation::currentLevelIndex(),
                                                     LevelManager::getInstance()->getLastUnlockedLevelIndex());
    killedByRocketCoins_ = number(level, "KilledByRocketCoins");
    killedByShieldCoins_ = number(level, "KilledByShieldCoins");
    // Vehicle kills pay what shots pay; the entry has no key of its own.
    killedByPowerUpsCoins_ = killedByRocketCoins_;
    levelBonusCoins_ = integer(level, "LevelBonusCoins");
    // The menu is handed the same three amounts that the run keeps, so they have to be read before
    // this point. A layer without the menu just keeps them.
    if (gameOverMenu_) {
        gameOverMenu_->setEnemyKilledByRocketBonus(killedByRocketCoins_);
        gameOverMenu_->setEnemyKilledByShieldBonus(killedByShieldCoins_);
        gameOverMenu_->setEnemyKilledByPowerUpsBonus(killedByPowerUpsCoins_);
    }

    // Unlike the kill maps, speeds are also read for kinds that do not appear in this level. They
    // are only stored in speeds_; no actor is touched here.
    speeds_.greenFish = kindNumber(level, "GreenFish", "Speed");
    speeds_.bluebber = kindNumber(level, "Bluebber", "Speed");
    speeds_.monsterFish = kindNumber(level, "MonsterFish", "Speed");
    speeds_.cockFish = kindNumber(level, "CockFish", "Speed");
    speeds_.pirania = kindNumber(level, "Pirania", "Speed");
    speeds_.throne = kindNumber(level, "Throne", "Speed");
    speeds_.bomb = kindNumber(level, "Bomb", "Speed");
    speeds_.rocket = kindNumber(level, "Rocket", "Speed");
    speeds_.beetle = kindNumber(level, "Beetle", "Speed");
    // The bullet has no dictionary of its own. Its speed sits in the beetle's, just as buildPools
    // gives it the beetle's kill map.
    speeds_.beetleBullet = kindNumber(level, "Beetle", "BulletSpeed");
    speeds_.motherFish = kindNumber(level, "MotherFish", "Speed");
    speeds_.turtleFish = kindNumber(level, "TurtleFish", "Speed");
    speeds_.frontalFish = kindNumber(level, "FrontalFish", "Speed");
    speeds_.flowerFish = kindNumber(level, "FlowerFish", "Speed");
    speeds_.maniacFish = kindNumber(level, "ManiacFish", "Speed");
    speeds_.samuraiFish = kindNumber(level, "SamuraiFish", "Speed");
    speeds_.amebaFish = kindNumber(level, "AmebaFish", "Speed");
    speeds_.octupusFish = kindNumber(level, "OctupusFish", "Speed");
    speeds_.zombiFish = kindNumber(level, "ZombiFish", "Speed");
    speeds_.eyeFish = kindNumber(level, "EyeFish", "Speed");
    speeds_.electricFish = kindNumber(level, "ElectricFish", "Speed");
    speeds_.hiddenFish = kindNumber(level, "HiddenFish", "Speed");
    speeds_.powerups = kindNumber(level, "Powerups", "Speed");
}

void GameplayLayer::buildPools(const engine::ValueMap& level) {
    engine::Node* world = getGameWorldNode();
    // A kind is in the run when its timeline holds at least one time, so setLevel must have filled
    // timelines_ by now.
    auto has = [this](SpawnTimelineKind kind) { return !timelines_[kind].isEmpty(); };
    // Read only for kinds that come into the run.
    auto killMap = [&level](const char* kind) { return checkedKillMap(level, kind); };

    // In these calls the quoted name before the world is the asset's, while the killMap key is the
    // level entry's, and the two can differ: "Meduza" is built with the kill values of "Bluebber".
    // The number is the most actors the pool will get.
    if (has(kBluebberTimeline)) fillPool<BluebberAsset>(bluebbers_, 5, "Meduza", world, killMap("Bluebber"), enemies_);
    if (has(kBombTimeline)) fillPool<BombAsset>(bombs_, 7, "Bomb", world, killMap("Bomb"), enemies_);
    if (has(kMonsterFishTimeline))
        fillPool<MonsterFish>(monsterFishes_, 7, "MonsterFish", world, killMap("MonsterFish"), enemies_);
    if (has(kCockFishTimeline)) fillPool<CockFishAsset>(cockFishes_, 7, "CockFish", world, killMap("CockFish"), enemies_);
    if (has(kPiraniaTimeline)) fillPool<PiraniaFishAsset>(piranias_, 5, "PiraniaFish", world, killMap("Pirania"), enemies_);
    if (has(kThroneTimeline)) fillPool<ThroneFishAsset>(thrones_, 5, "ThroneFish", world, killMap("Throne"), enemies_);
    if (has(kGreenFishTimeline))
        fillPool<GreenFishAsset>(greenFishes_, 7, "GreenFish", world, killMap("GreenFish"), enemies_);
    if (has(kRocketTimeline)) {
        // One sign for each rocket, six of both when everything can be built. The signs hang on
        // this layer, not in the game world, and are no enemies. A failed sign ends only this
        // loop; the rockets are still built.
        for (int i = 0; i < 6; ++i) {
            DangerSign* sign = DangerSign::create();
            if (!sign) break;
            dangerSigns_.pushBack(sign);
            addChild(sign, 0);
        }
        fillPool<RocketAsset>(rockets_, 6, "SmallRocket", world, killMap("Rocket"), enemies_);
    }
    // Single and segmented coins share one pool, so either timeline is enough to build it. The
    // bonus coins below follow the same rule with a pool of their own.
    if (has(kCoinsTimeline) || has(kSegmentedCoinsTimeline)) {
        for (int i = 1; i <= 6; ++i) {
            // The six coins are six different assets, Coin_1 to Coin_6, so a failed one is skipped
            // and the next is still tried: without Coin_3 the pool holds five. Coins get no kill
            // map and stay out of enemies_.
            if (CoinsAsset* coin = makeActor<CoinsAsset>("Coin_" + std::to_string(i), world)) coins_.pushBack(coin);
        }
    }
    if (has(kBonusCoinsTimeline) || has(kSegmentedBonusCoinsTimeline)) {
        for (int i = 1; i <= 6; ++i) {
            if (CoinsAsset* coin = makeActor<CoinsAsset>("Bonus_Coin_" + std::to_string(i), world)) {
                bonusCoins_.pushBack(coin);
            }
        }
    }
    if (has(kBeetleTimeline)) {
        // Read once for the bullets and the beetle together, so a bad drain is logged once and not
        // twice.
        const engine::ValueMap beetleKill = killMap("Beetle");
        fillPool<BeetleBulletAsset>(beetleBullets_, 3, "BeetleBullet", world, beetleKill, enemies_);
        // There is a single beetle, kept in a member instead of a pool. Its bullets are pooled
        // already, whether or not it can be built, so users of beetleFish_ must expect null.
        beetleFish_ = makeActor<BeetleFishAsset>("Beetle", world);
        if (beetleFish_) {
            beetleFish_->setKillStats(beetleKill);
            enemies_.pushBack(beetleFish_);
        }
    }
    if (has(kMotherFishTimeline)) buildMotherFishes(level, killMap("MotherFish"));
    if (has(kTurtleFishTimeline))
        fillPool<TurtleFish>(turtleFishes_, 7, "TurtleAsset", world, killMap("TurtleFish"), enemies_);
    if (has(kFrontalFishTimeline))
        fillPool<FrontalFish>(frontalFishes_, 7, "FrontalAsset", world, killMap("FrontalFish"), enemies_);
    if (has(kFlowerFishTimeline)) {
        const engine::ValueMap flowerKill = killMap("FlowerFish");
        for (int i = 0; i < 2; ++i) {
            FlowerFishAsset* flower = makeActor<FlowerFishAsset>("FlowerAsset", world);
            FlowerFishChildAsset* child = makeActor<FlowerFishChildAsset>("FlowerChildAssets", world);
            // Both are checked before either is listed. The two pools therefore keep the same
            // length, and one index finds a flower and the child made with it.
            if (!flower || !child) break;
            flower->setKillStats(flowerKill);
            flowerFishes_.pushBack(flower);
            child->setKillStats(flowerKill);
            flowerFishChildren_.pushBack(child);
            enemies_.pushBack(flower);
            enemies_.pushBack(child);
        }
    }
    if (has(kManiacFishTimeline))
        fillPool<ManiacFish>(maniacFishes_, 7, "ManiacFish", world, killMap("ManiacFish"), enemies_);
    if (has(kSamuraiFishTimeline))
        fillPool<SamuraiFish>(samuraiFishes_, 7, "SamuraiAsset", world, killMap("SamuraiFish"), enemies_);
    if (has(kAmebaFishTimeline)) fillPool<AmebaFish>(amebaFishes_, 3, "AmebaAsset", world, killMap("AmebaFish"), enemies_);
    if (has(kOctupusFishTimeline))
        fillPool<OctupusFish>(octupusFishes_, 7, "OctupusAsset", world, killMap("OctupusFish"), enemies_);
    if (has(kZombiFishTimeline)) fillPool<ZombiFish>(zombiFishes_, 5, "ZombiAsset", world, killMap("ZombiFish"), enemies_);
    if (has(kEyeFishTimeline)) fillPool<EyeFish>(eyeFishes_, 7, "EyeAsset", world, killMap("EyeFish"), enemies_);
    if (has(kElectricFishTimeline))
        fillPool<ElectricFish>(electricFishes_, 7, "ElectricFish", world, killMap("ElectricFish"), enemies_);
    if (has(kHiddenFishTimeline))
        fillPool<HiddenFish>(hiddenFishes_, 7, "HiddenFish", world, killMap("HiddenFish"), enemies_);
    if (has(kPowerupsTimeline)) {
        for (int i = 0; i < 4; ++i) {
            if (PowerupAsset* powerup = makeActor<PowerupAsset>("Powerup", world)) powerups_.pushBack(powerup);
        }
    }
}

void GameplayLayer::buildMotherFishes(const engine::ValueMap& level, const engine::ValueMap& killMap) {
    const engine::ValueMap& tuning = level_entry::dictionary(level, "MotherFish");
    for (int i = 0; i < 2; ++i) {
        MotherFishAsset* mother = makeActor<MotherFishAsset>("MotherFish", getGameWorldNode());
        if (!mother) return;
        // Her children come before her among the enemies.
        for (ObstacleAsset* child : mother->createChilds()) enemies_.pushBack(child);
        // The value for the children goes in through the mother's setSpeed. The kind's own "Speed"
        // is kept apart, in speeds_.motherFish.
        mother->setSpeed(level_entry::number(tuning, "ChildSpeed"));
        mother->setChildDelay(level_entry::number(tuning, "ChildDelay"));
        mother->setNextVectorDelay(level_entry::number(tuning, "NextVectorDelay"));
        mother->setKillStats(killMap);
        motherFishes_.pushBack(mother);
        enemies_.pushBack(mother);
    }
}

void GameplayLayer::buildLevelEndMarker() {
    engine::Node* world = getGameWorldNode();
    int levelIndex = play_navigation::currentLevelIndex();
    // One call makes one marker at most. Indexes 3 and 7 get the stage marker; any other index
    // below 7 gets the gold box, but only while the next level is locked. Index 4 gets a box while
    // 5 is locked and nothing once 5 is open. An index above 7 gets nothing.
    if (isStageEnd(levelIndex)) {
        stageComplete_ = makeActor<StageCompleteAsset>("StageCompleteAsset", world);
        if (!stageComplete_) return;
        // The stage unlocks the next car, shown mirrored on the marker.
        bool firstStage = levelIndex == kStageEndLevels[0];
        // Index 3 shows the green car with the aviator, index 7 the carroty car with the red
        // driver.
        CarAsset* unlocked = CharacterManager::getInstance()->createCar(firstStage ? kCarGreen : kCarCarroty,
                                                                        firstStage ? kDriverAviator : kDriverRed,
                                                                        stageComplete_);
        // The marker stays in the world without a car; it then simply has no unlock item.
        if (!unlocked) return;
        // The negative x scale does the mirroring; the size is 0.3 on both axes.
        unlocked->setScale(-0.3f, 0.3f);
        unlocked->prepareForMenu();
        unlocked->removeBody();
        unlocked->setPosition({0.0f, -8.0f});
        stageComplete_->setUnlockItem(unlocked);
    } else if (levelIndex < kLastStoryLevel && !LevelManager::getInstance()->isLevelUnlocked(levelIndex + 1)) {
        goldBox_ = makeActor<GoldBoxAsset>("GoldBoxAsset", world);
    }
}

void GameplayLayer::handPowerupDistancesToCar(const engine::ValueMap& level) {
    // Without a car there is nothing to receive the distances, so the entry is not read.
    if (!car_) return;
    const engine::ValueMap& distances = level_entry::dictionary(level_entry::dictionary(level, "Powerups"), "Distances");
    using level_entry::number;
    // The keys are the level entry's own and do not always match the setters: "Bullet" feeds the
    // bullets powerup and "4xCoins" the 4x one.
    car_->setTotalTurboDistance(number(distances, "Turbo"));
    car_->setTotalMagnetDistance(number(distances, "Magnet"));
    car_->setTotalShieldDistance(number(distances, "Shield"));
    car_->setTotalDoubleCoinsDistance(number(distances, "DoubleCoins"));
    car_->setTotalBulletsPowerUpDistance(number(distances, "Bullet"));
    car_->setTotal4xPowerUpDistance(number(distances, "4xCoins"));
    car_->setTotalPropellerCarPowerUpDistance(number(distances, "PropellerCar"));
    car_->setTotalElephantCarPowerUpDistance(number(distances, "ElephantCar"));
    car_->setTotalChickenCarPowerUpDistance(number(distances, "ChickenCar"));
}
