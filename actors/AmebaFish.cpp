/*
 * Runs a fish whose sparks go live one at a time on a timer. initWithName finds the sprites and
 * leaves the fish parked; each activation starts with the sparks hidden, and update then counts
 * sparkTimer_ up and draws the next live one. A throw or a kill sets busted_, which stops this
 * cycle until the next activation clears it.
 */
#include "actors/AmebaFish.h"

#include "actors/ActorParts.h"

#include "app/GameRandom.h"
#include "app/SoundManager.h"

#include <string>

bool AmebaFish::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!ObstacleAsset::initWithName(name, assetFile, parent)) return false;
    setMinMagnetizeScale(kBaseMinMagnetizeScale);
    fishSprite_ = requireBodySprite("FishSprite", assetFile);
    if (!fishSprite_) return false;
    for (int i = 1; i <= 3; ++i) {
        LevelSprite* spark = requireBodySprite("electircity" + std::to_string(i), assetFile);
        if (!spark) return false;
        sparks_.pushBack(spark);
        removeTarget(spark);
    }
    // Parking uses fishSprite_ and walks sparks_, so it comes after the lookups.
    setActive(false);
    return true;
}

void AmebaFish::setActive(bool on) {
    ObstacleAsset::setActive(on);
    setPartBodyActive(fishSprite_, on);
    if (on) {
        busted_ = false;
        // Their bodies stay off until a spark goes live.
        for (LevelSprite* spark : sparks_) spark->setVisible(false);
    } else {
        sparkTimer_ = 0.0f;
        darkenSparks();
    }
}

void AmebaFish::darkenSparks() {
    for (LevelSprite* spark : sparks_) switchOff(spark);
}

void AmebaFish::bust() {
    busted_ = true;
    darkenSparks();
}

void AmebaFish::update(float dt) {
    ObstacleAsset::update(dt);
    if (busted_ || isMagnetize()) return;
    sparkTimer_ += dt;
    // The timer goes on counting once the fish has died, but no spark is lit. The reset below
    // drops the overshoot: in steps of 0.1 s a spark comes at 1.3 s, and the extra 0.05 s is not
    // carried over.
    if (sparkTimer_ < kSparkPeriod || wasDied()) return;
    sparkTimer_ = 0.0f;
    // Among three sparks the draw is 0, 1 or 2. It may repeat the last one, which then stays live
    // for another period.
    const std::uint32_t live = GameRandom::below(static_cast<std::uint32_t>(sparks_.size()));
    SoundManager::getInstance()->playAmebaSound();
    for (std::size_t i = 0; i < sparks_.size(); ++i) {
        LevelSprite* spark = sparks_.at(i);
        spark->setVisible(i == live);
        setPartBodyActive(spark, i == live);
    }
}

void AmebaFish::throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) {
    ObstacleAsset::throwChildToDirection(part, direction);
    bust();
}

void AmebaFish::killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst) {
    ObstacleAsset::killAtPos(position, part, doubleBurst);
    bust();
}

void AmebaFish::preBust() {
    ObstacleAsset::preBust();
    darkenSparks();
}

int AmebaFish::explosionChild(LevelSprite* part) {
    if (!canExplode(part)) return 0;
    if (part != fishSprite_) {
        ObstacleAsset::explosionChild(part);
        return 0;
    }
    // Parking hides the fish sprite and switches its body off already.
    setActive(false);
    return 1;
}
