/*
 * Sets up, drives and parks the parts of a pooled enemy. collectParts walks the children once and
 * gives a part its index as the engine tag; velocities and start poses are stored under the same
 * index, so these containers have to grow together and the tags must stay unchanged afterwards.
 * During play callers throw, explode or pre-bust parts, while update moves the thrown ones and
 * then applies suction. Parking puts the poses back, which leaves visibility, opacity and flags
 * for the next activation to restore.
 */
#include "actors/ObstacleAsset.h"

#include "actors/ActorParts.h"

#include "engine/base/Log.h"
#include "engine/data/Array.h"

#include <algorithm>
#include <cmath>

namespace {

const engine::Color3B kBubbles1Colour(135, 114, 0);
const engine::Color3B kBubbles2Colour(255, 233, 105);
const engine::Color3B kSingleBurstColour(156, 255, 0);

// A thrown part's speed factor and spin (degrees per second).
constexpr float kThrowSpeed = 2000.0f;
constexpr float kThrowSpin = 220.0f;

float readFloat(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? 0.0f : found->second.asFloat();
}

bool readBool(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->second.asBool();
}

} // namespace

bool ObstacleAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    killsCharacter_ = shakesScreen_ = false;
    airVolume_ = batteryVolume_ = speedPercent_ = 0.0f;
    minMagnetizeScale_ = kBaseMinMagnetizeScale;
    // The bubbles have to be found before the first setActive, which hides them without a null
    // check.
    if (!findBubbles(assetFile)) return false;
    collectParts();
    return true;
}

bool ObstacleAsset::findBubbles(const std::string& assetFile) {
    bubbles1_ = requireSprite("bubbles1", assetFile);
    bubbles2_ = requireSprite("bubbles2", assetFile);
    if (!bubbles1_ || !bubbles2_) return false;
    bubbles1_->setColor(kBubbles1Colour);
    bubbles2_->setColor(kBubbles2Colour);
    return true;
}

void ObstacleAsset::collectParts() {
    for (engine::Node* child : getChildren()) {
        // Only sprites are parts; anything else in the file is decoration.
        auto* part = dynamic_cast<LevelSprite*>(child);
        if (!part) continue;
        // The size before the push is the index the part is about to get: with two parts
        // collected, the third gets tag 2.
        part->setTag(static_cast<int>(parts_.size()));
        parts_.pushBack(part);
        const engine::Array* preBust = part->getChildrenWithTags({"PreBust"}, true);
        for (std::size_t i = 0; i < preBust->count(); ++i)
            if (auto* node = dynamic_cast<LevelSprite*>(preBust->objectAtIndex(i))) preBustChildren_.pushBack(node);
        // Parts without a body are left out, so a position in targets_ is not a part's tag.
        if (part->getBox2dBody()) targets_.pushBack(part);
        velocities_.emplace_back();
        startPositions_.push_back(part->getPosition());
        startRotations_.push_back(part->getRotation());
        // Only the x scale is kept, and parking applies it to both axes, which assumes uniformly
        // scaled parts.
        startScales_.push_back(part->getScaleX());
    }
}

LevelSprite* ObstacleAsset::requireSprite(const std::string& partName, const std::string& assetFile,
                                          engine::Node* under) {
    engine::Node* node = requirePart(under ? under : this, partName, assetFile);
    auto* sprite = dynamic_cast<LevelSprite*>(node);
    if (node && !sprite) engine::log("ERROR: asset %s has a part \"%s\" that is no sprite", assetFile.c_str(),
                                     partName.c_str());
    return sprite;
}

LevelSprite* ObstacleAsset::requireBodySprite(const std::string& partName, const std::string& assetFile,
                                              engine::Node* under) {
    LevelSprite* sprite = requireSprite(partName, assetFile, under);
    return sprite && requirePartBody(sprite, assetFile) ? sprite : nullptr;
}

void ObstacleAsset::switchOff(LevelSprite* part) {
    part->setVisible(false);
    setPartBodyActive(part, false);
}

bool ObstacleAsset::canExplode(const LevelSprite* part) { return part->isVisible() && isPartBodyActive(part); }

void ObstacleAsset::setActive(bool on) {
    active_ = on;
    setVisible(on);
    if (on) {
        scheduleUpdate();
        died_ = false;
        for (LevelSprite* part : parts_) {
            // Undoes preBust, which sets the opacity to 0 instead of hiding the parts.
            part->setOpacity(255);
            part->setVisible(true);
            // A part still flagged from its last use would be pulled from whatever distance and
            // would not report a first capture again.
            part->setMagnetize(false);
        }
        for (LevelSprite* target : targets_) target->setTarget(false);
    } else {
        died_ = true;
        unscheduleUpdate();
        setPosition(engine::Vec2(kParkingCoordinate, kParkingCoordinate));
        restorePartsToStart();
        for (LevelSprite* child : preBustChildren_) child->setVisible(false);
        for (LevelSprite* part : parts_) part->setVisible(false);
    }
    // Comes last because activation shows the parts, and the bubble sprites are among them when
    // they are direct children of the asset.
    hideBubblesAndClearSuction();
}

void ObstacleAsset::restorePartsToStart() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        LevelSprite* part = parts_.at(i);
        part->setPosition(startPositions_[i]);
        part->setRotation(startRotations_[i]);
        part->setScale(startScales_[i], startScales_[i]);
        // A velocity left over from an earlier throw would start moving this part again as soon as
        // another part is thrown.
        velocities_[i] = engine::Vec2();
    }
    partsThrown_ = false;
}

void ObstacleAsset::hideBubblesAndClearSuction() {
    bubbles1_->setVisible(false);
    bubbles2_->setVisible(false);
    magnetizePoint_ = engine::Vec2();
    magnetized_ = false;
    preBusted_ = false;
}

void ObstacleAsset::setKillStats(const engine::ValueMap& killMap) {
    killsCharacter_ = readBool(killMap, "Character");
    shakesScreen_ = readBool(killMap, "ShakeScreen");
    airVolume_ = readFloat(killMap, "Air");
    batteryVolume_ = readFloat(killMap, "Battery");
    speedPercent_ = readFloat(killMap, "Speed");
}

const engine::Vec2& ObstacleAsset::getPartVelocity(const LevelSprite* part) const {
    // at() throws for a tag outside the vector, so the part has to be one that this enemy
    // collected.
    return velocities_.at(static_cast<std::size_t>(part->getTag()));
}

void ObstacleAsset::throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) {
    const auto index = static_cast<std::size_t>(part->getTag());
    // A negative tag turns into a huge index and fails the first test. A sprite from elsewhere may
    // carry a tag that is in range, so the pointer is compared as well.
    if (index >= velocities_.size() || parts_.at(index) != part) return;
    velocities_[index] = direction;
    partsThrown_ = true;
}

int ObstacleAsset::explosionChild(LevelSprite* part) {
    if (!canExplode(part)) return 0;
    switchOff(part);
    // One exploded part marks the whole enemy as died, which also ends the suction on its
    // remaining parts.
    died_ = true;
    return 1;
}

int ObstacleAsset::startExplosionAtPoint(const engine::Vec2& point, double radius, LevelSprite* except) {
    int exploded = 0;
    for (LevelSprite* part : parts_) {
        if (part == except || !part->isVisible() || !part->getBox2dBody()) continue;
        const double dx = static_cast<double>(part->getPositionX()) - point.x;
        const double dy = static_cast<double>(part->getPositionY()) - point.y;
        // The test is strict: an offset of (60, 80) is a distance of 100 and is missed by a radius
        // of 100. The call is virtual, so a kind's override reacts to a blast as it does to a
        // direct hit.
        if (std::sqrt(dx * dx + dy * dy) < radius) exploded += explosionChild(part);
    }
    return exploded;
}

void ObstacleAsset::preBust() {
    if (preBusted_) return;
    died_ = true;
    preBusted_ = true;
    for (LevelSprite* target : targets_) setPartBodyActive(target, false);
    // Faded, not hidden: the sprites shown next lie beneath these parts in the node tree.
    for (LevelSprite* part : parts_) part->setOpacity(0);
    for (LevelSprite* child : preBustChildren_) {
        child->setVisible(true);
        playPartAnimation(child, "PreBustAnim");
    }
}

void ObstacleAsset::killAtPos(const engine::Vec2& position, LevelSprite* /*part*/, bool doubleBurst) {
    bubbles1_->setVisible(true);
    bubbles1_->setPosition(position);
    playPartAnimation(bubbles1_, "PropelerCarBubblesAnim1");
    if (doubleBurst) {
        bubbles2_->setVisible(true);
        bubbles2_->setPosition(position);
        playPartAnimation(bubbles2_, "PropelerCarBubblesAnim2");
        // bubbles1_ may still carry the colour of an earlier single burst, so it is set again
        // here.
        bubbles1_->setColor(kBubbles1Colour);
        bubbles2_->setColor(kBubbles2Colour);
    } else {
        bubbles1_->setColor(kSingleBurstColour);
    }
}

void ObstacleAsset::setMagnetizePoint(const engine::Vec2& point) {
    const bool on = point.y > 0.0f;
    // Converted once, at the time of the call, so the stored point moves along with the enemy
    // until it is set anew.
    setMagnetizeState(on, on ? convertToNodeSpace(point) : point);
}

void ObstacleAsset::update(float dt) {
    moveThrownParts(dt);
    if (magnetized_) pullPartsTowardMagnetizePoint(dt);
}

void ObstacleAsset::moveThrownParts(float dt) {
    if (!partsThrown_) return;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const engine::Vec2& v = velocities_[i];
        // A velocity with no vertical part leaves the part in place.
        if (v.y == 0.0f) continue;
        LevelSprite* part = parts_.at(i);
        // A direction of (0.1, 0.2) with dt 0.01 is scaled by 20, giving a step of (2, 4), and the
        // part turns by 2.2 degrees.
        part->setPosition(part->getPosition() + v * (kThrowSpeed * dt));
        part->setRotation(part->getRotation() + kThrowSpin * dt);
    }
}

void ObstacleAsset::pullPartsTowardMagnetizePoint(float dt) {
    for (LevelSprite* part : parts_) {
        const bool captured = part->wasMagnetized();
        const engine::Vec2 position = part->getPosition();
        // A fresh part has to lie to the right of the point and closer than kCaptureRadius. An
        // offset of (60, 80) is 100 away and is captured; (90, 120) is exactly 150 and is not.
        // Once captured, a part is pulled from either side and from whatever distance.
        if (!part->isVisible() || died_ || !(position.x > magnetizePoint_.x || captured)) continue;
        const engine::Vec2 d = magnetizePoint_ - position;
        const float length = d.length();
        const bool pulled = length < kCaptureRadius ? (position.x > magnetizePoint_.x - kCaptureLeftReach || captured)
                                                    : captured;
        // At length 0 there is no direction to divide out, so the zero vector is passed and the
        // part just shrinks.
        if (pulled) pullPart(part, length, length > 0.0f ? d / length : engine::Vec2(), dt);
    }
}

void ObstacleAsset::pullPart(LevelSprite* part, float distance, const engine::Vec2& unit, float dt) {
    // Distance 75 gives scale 0.5, 15 gives 0.1 and is raised to a minimum of 0.2, and anything
    // past 150 stays at 1. The result replaces the part's start scale. The minimum must not exceed
    // 1, since clamp needs ordered bounds.
    const float scale = std::clamp(distance / kShrinkRadius, minMagnetizeScale_, 1.0f);
    part->setScale(scale, scale);
    // The axes have different speeds, so the path is not a straight line: a unit of (0.6, 0.8)
    // with dt 0.02 moves the part 6 in x and 20.8 in y.
    if (distance > 0.0f)
        part->setPosition(part->getPosition() + engine::Vec2(unit.x * kPullSpeedX * dt, unit.y * kPullSpeedY * dt));
    // Read before the flag is set below, so startMagnetize runs once for each captured part.
    const bool firstCapture = !part->wasMagnetized();
    if (firstCapture) startMagnetize();
    part->setMagnetize(true);
}
