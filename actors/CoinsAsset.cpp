/*
 * Keeps a pooled coin pattern and pulls its coins toward the car. Loading records where each coin
 * lies, and activation puts them back there, because the magnet moves the coins themselves.
 * setCarAssetPosition supplies the target, and update pulls only while one is set.
 */
#include "actors/CoinsAsset.h"

#include "actors/ActorParts.h"
#include "level/LevelCreation.h"

namespace {

// Coins closer than this, and no further behind the car than the lag, are pulled.
constexpr float kPullRadius = 600.0f;
constexpr float kPullLag = 180.0f;
// Points per second; coins behind the car come in faster than those ahead.
constexpr float kPullFromBehind = 1000.0f;
constexpr float kPullFromAhead = 700.0f;

} // namespace

CoinsAsset* CoinsAsset::createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    return levelCreate<CoinsAsset>(&CoinsAsset::initWithName, name, assetFile, parent);
}

bool CoinsAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    for (engine::Node* coin : getChildren()) coinPositions_.push_back(coin->getPosition());
    setActive(false);
    return true;
}

void CoinsAsset::setActive(bool active) {
    active_ = active;
    animated_ = false;
    setVisible(active);
    for (engine::Node* coin : getChildren()) {
        coin->setVisible(active);
        setPartBodyActive(coin, active);
        if (active) playPartAnimation(coin, "idle");
    }
    if (!active) setPosition(engine::Vec2(1000, 1000));
    carAssetPosition_ = engine::Vec2();
    magnetized_ = false;
    if (!active) {
        unscheduleUpdate();
        return;
    }
    const engine::RefVector<engine::Node>& coins = getChildren();
    // Matches coins to places by index, so the children must keep their loading order.
    for (std::size_t i = 0; i < coins.size() && i < coinPositions_.size(); ++i)
        coins.at(i)->setPosition(coinPositions_[i]);
    scheduleUpdate();
}

void CoinsAsset::startAnimate() {
    // Set even when the animation is skipped below, so wasAnimated means that the call was made.
    animated_ = true;
    if (carAssetPosition_.y != 0.0f) return;
    for (engine::Node* coin : getChildren()) playPartAnimation(coin, "anim");
}

void CoinsAsset::setCarAssetPosition(const engine::Vec2& worldPosition) {
    magnetized_ = worldPosition.y > 0.0f;
    // Converted with the pattern's position at this call, so a pattern that scrolls on needs a
    // fresh point to stay aimed at the car.
    carAssetPosition_ = magnetized_ ? convertToNodeSpace(worldPosition) : worldPosition;
}

void CoinsAsset::update(float dt) {
    LevelAsset::update(dt);
    if (!magnetized_) return;
    for (engine::Node* coin : getChildren()) {
        if (!coin->isVisible()) continue;
        const engine::Vec2 toCar = carAssetPosition_ - coin->getPosition();
        const float distance = toCar.length();
        // A coin already on the point has no direction to go.
        if (distance >= kPullRadius || distance == 0.0f) continue;
        if (coin->getPosition().x <= carAssetPosition_.x - kPullLag) continue;
        // A coin 90 left of and 120 above the point is 150 away, giving the direction (0.6, -0.8);
        // at 1000 over 0.01 s it moves by (6, -8).
        const engine::Vec2 direction = toCar / distance;
        coin->setPosition(coin->getPosition() +
                          direction * ((direction.x > 0.0f ? kPullFromBehind : kPullFromAhead) * dt));
    }
}
