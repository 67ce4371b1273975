/*
 * Runs a shooter and its pool of projectiles. Activation starts the firing timers; each frame the
 * mother advances them, may pick a new direction, fires at most one parked child and then moves
 * the children in play. A child's own switch reports back to the mother's bit mask, which both the
 * search for a free child and the movement read, so children must be switched through setActive
 * for the mask to stay true. Nothing can be fired until createChilds has run.
 */
#include "actors/MotherFishAsset.h"

#include "actors/ActorParts.h"
#include "app/GameRandom.h"
#include "app/SoundManager.h"

#include "engine/base/Trace.h"

#include <bit>

namespace {

// Used as they are: a child's speed is the mother's times the direction's length.
const engine::Vec2 kVolleyDirections[] = {{-1.0f, 0.9f}, {-0.1f, -1.0f}, {1.0f, 0.4f}};

constexpr int kFishSpriteZOrder = 1;

} // namespace

bool ChildFishAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!ObstacleAsset::initWithName(name, assetFile, parent)) return false;
    setMinMagnetizeScale(kMinMagnetizeScale);
    fishSprite_ = requireBodySprite("FishSprite", assetFile);
    if (!fishSprite_) return false;
    setActive(false);
    return true;
}

void ChildFishAsset::setActive(bool on) {
    ObstacleAsset::setActive(on);
    setPartBodyActive(fishSprite_, on);
    // The call made from initWithName comes before setMother, so there is no mother to tell yet.
    // createChilds links the child and then parks it again, which clears its bit.
    if (mother_) mother_->setChildInPlay(index_, on);
}

MotherFishAsset::~MotherFishAsset() {
    // A child the run's lists still hold outlives her.
    for (ChildFishAsset* child : children_) child->setMother(nullptr, 0);
}

bool MotherFishAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!ObstacleAsset::initWithName(name, assetFile, parent)) return false;
    speed_ = kDefaultSpeed;
    setMinMagnetizeScale(kMinMagnetizeScale);
    fishSprite_ = requireBodySprite("FishSprite", assetFile);
    if (!fishSprite_) return false;
    fishSprite_->setLocalZOrder(kFishSpriteZOrder);
    setActive(false);
    return true;
}

engine::RefVector<ObstacleAsset> MotherFishAsset::createChilds() {
    engine::RefVector<ObstacleAsset> made;
    // Starts at the current size, so a second call builds just what is missing and still returns
    // the whole pool. If a build fails the pool stays shorter, which fireChild allows for by
    // comparing with children_.size().
    for (std::size_t i = children_.size(); i < kChildCount; ++i) {
        ChildFishAsset* child = ChildFishAsset::createWithName("ChildAsset", "ChildAsset.lvasset", this);
        if (!child) break;
        child->setMother(this, children_.size());
        child->setActive(false);
        children_.pushBack(child);
    }
    for (ChildFishAsset* child : children_) made.pushBack(child);
    return made;
}

void MotherFishAsset::setKillStats(const engine::ValueMap& killMap) {
    ObstacleAsset::setKillStats(killMap);
    // Reaches the children that exist by now, so createChilds has to come first for them to get
    // these values.
    for (ChildFishAsset* child : children_) child->setKillStats(killMap);
}

void MotherFishAsset::setActive(bool on) {
    ObstacleAsset::setActive(on);
    setPartBodyActive(fishSprite_, on);
    if (on) {
        shotSoundCount_ = 0;
        // Not refused here: the base call above has just cleared the suction flag that startFire
        // checks.
        startFire();
        return;
    }
    fired_ = false;
    fireTimer_ = 0.0f;
    directionTimer_ = 0.0f;
    // Each child clears its own bit on the way, so childrenInPlay_ ends at 0.
    for (ChildFishAsset* child : children_) child->setActive(false);
}

void MotherFishAsset::startFire() {
    if (isMagnetize()) return;
    fireTimer_ = 0.0f;
    directionTimer_ = 0.0f;
    fired_ = true;
    calculateDirection();
}

void MotherFishAsset::calculateDirection() { direction_ = kVolleyDirections[GameRandom::below(3)]; }

void MotherFishAsset::throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) {
    // Only losing her own body stops her; a fin knocked away does not.
    if (part == fishSprite_) fired_ = false;
    ObstacleAsset::throwChildToDirection(part, direction);
}

int MotherFishAsset::explosionChild(LevelSprite* part) {
    // The volley stops whichever part was hit, and even when the base returns 0 because the part
    // was already hidden.
    fired_ = false;
    return ObstacleAsset::explosionChild(part);
}

void MotherFishAsset::preBust() {
    fired_ = false;
    ObstacleAsset::preBust();
}

void MotherFishAsset::killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst) {
    fired_ = false;
    ObstacleAsset::killAtPos(position, part, doubleBurst);
}

void MotherFishAsset::startMagnetize() {
    fired_ = false;
    ObstacleAsset::startMagnetize();
}

void MotherFishAsset::update(float dt) {
    ObstacleAsset::update(dt);
    if (fired_ && isActive()) {
        // With a child delay of 0.5 and steps of 0.2, fireTimer_ goes 0.2, 0.4, 0.6. The third
        // step crosses the delay, since 0.6 - 0.2 is still below 0.5, and a shot falls due.
        fireTimer_ += dt;
        directionTimer_ += dt;
    }
    if (directionTimer_ > nextVectorDelay_) {
        calculateDirection();
        directionTimer_ = 0.0f;
    }
    // Due on the frame the timer reaches the delay; with no child free it
    // runs on past it and the volley is over for this activation. A stopped
    // volley stays stopped even when the delay is 0.
    if (fired_ && fireTimer_ >= childDelay_ && fireTimer_ - dt < childDelay_) fireChild();
    // Comes after fireChild, so a new shot moves in its first frame, and does not depend on
    // fired_: children in flight go on when the volley stops.
    moveChildren(dt);
}

void MotherFishAsset::setChildInPlay(std::size_t index, bool inPlay) {
    // The index must be below 32, the width of the mask, or the shift is undefined.
    const std::uint32_t bit = std::uint32_t{1} << index;
    childrenInPlay_ = inPlay ? childrenInPlay_ | bit : childrenInPlay_ & ~bit;
}

void MotherFishAsset::fireChild() {
    // The first child not in play, if any.
    const auto free = static_cast<std::size_t>(std::countr_one(childrenInPlay_));
    // A mask of 0b0111 has three trailing ones, so child 3 is next. With 20 children out the
    // result is 20, which is no valid index.
    if (free >= children_.size()) return;
    if (shotSoundCount_ < kHeardShots) {
        SoundManager::getInstance()->playMotherFishSound();
        ++shotSoundCount_;
    }
    fireTimer_ = 0.0f;
    ChildFishAsset* child = children_.at(free);
    // Activation leaves the position alone, so without the reset below the child would start from
    // the parking coordinate.
    child->setActive(true);
    child->setDirection(direction_);
    child->setPosition(engine::Vec2());
    engine::trace::Event("mother.shot").field("name", getName());
}

void MotherFishAsset::moveChildren(float dt) {
    // Parking a child leaves the others as they are: the set taken first holds.
    for (std::uint32_t inPlay = childrenInPlay_; inPlay != 0; inPlay &= inPlay - 1) {
        // With 0b0110 the lowest set bit gives child 1; clearing it leaves 0b0100, so child 2
        // follows.
        ChildFishAsset* child = children_.at(static_cast<std::size_t>(std::countr_zero(inPlay)));
        // Direction (-1, 0.9) at speed 500 and dt 0.02 gives a step of (-10, 9), so the child
        // passes kBoxLeft after about a second.
        child->setPosition(child->getPosition() + child->getDirection() * (dt * speed_));
        const engine::Vec2 at = child->getPosition();
        if (at.x > kBoxRight || at.x < kBoxLeft || at.y > kBoxReach || at.y < -kBoxReach) child->setActive(false);
    }
}
