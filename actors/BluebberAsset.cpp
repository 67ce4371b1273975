/*
 * Lays jellyfish out on a ring, makes the ring breathe and keeps a beam stretched between two of
 * them. Each activation draws a new layout in rearrangement, which leaves the beam laid but dark;
 * update moves the ring first and lays the beam after it, so the beam follows its ends. turnLight
 * shows the beam and switches its body on. Losing the beam or either end, or a pre-bust, puts it
 * out again.
 */
#include "actors/BluebberAsset.h"

#include "actors/ActorParts.h"

#include "app/GameRandom.h"
#include "app/SoundManager.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

} // namespace

bool BluebberAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!ObstacleAsset::initWithName(name, assetFile, parent)) return false;
    setMinMagnetizeScale(kMinMagnetizeScale);
    lightSprite_ = requireBodySprite("lighting", assetFile);
    if (!lightSprite_) return false;
    for (int i = 1; i <= 4; ++i) {
        LevelSprite* member = requireBodySprite("Bluebber_" + std::to_string(i), assetFile);
        if (!member) return false;
        jellyfish_.pushBack(member);
    }
    removeTarget(lightSprite_);
    setActive(false);
    return true;
}

void BluebberAsset::setActive(bool on) {
    ObstacleAsset::setActive(on);
    // Parking covers all the jellyfish, while an activation switches on only the bodies of those
    // that rearrangement picks.
    if (!on)
        for (LevelSprite* member : jellyfish_) setPartBodyActive(member, false);
    // On activation this does not last: rearrangement ends by switching the beam off, and it waits
    // for turnLight.
    setPartBodyActive(lightSprite_, on);
    if (on)
        rearrangement();
    else
        lightTurned_ = false;
}

void BluebberAsset::rearrangement() {
    usedJellyfish_.clear();
    // The draw adds 0, 1 or 2, so at least two jellyfish are there for the beam. With 1 drawn,
    // three are used and the fourth is hidden with its body left off.
    const std::size_t used = 2 + GameRandom::below(3);
    for (std::size_t i = 0; i < jellyfish_.size(); ++i) {
        LevelSprite* member = jellyfish_.at(i);
        const bool shown = i < used;
        member->setVisible(shown);
        if (shown) {
            usedJellyfish_.pushBack(member);
            setPartBodyActive(member, true);
        }
    }
    growing_ = (GameRandom::next() & 1u) == 1u;
    startAngle_ = static_cast<float>(GameRandom::below(90));
    // The step counts the hidden jellyfish too: four give 90 degrees however many show. With a
    // start angle of 30, two used ones stand at 30 and 120 degrees, not opposite each other.
    angleStep_ = static_cast<float>(360 / static_cast<int>(jellyfish_.size()));
    baseRadius_ = static_cast<float>(kBaseRadiusMin + GameRandom::below(kBaseRadiusSpread));
    radius_ = baseRadius_;
    for (std::size_t i = 0; i < jellyfish_.size(); ++i) placeOnRing(jellyfish_.at(i), i, baseRadius_);
    // A full turn, as the layout loop leaves it; no position changes.
    startAngle_ += static_cast<float>(jellyfish_.size()) * angleStep_;

    const auto count = static_cast<std::uint32_t>(usedJellyfish_.size());
    const std::uint32_t p = GameRandom::below(count);
    std::uint32_t q = GameRandom::below(count);
    // Equal draws would give a beam of no length, so q moves on to the next index and wraps at the
    // end: with three used and p = q = 2, q becomes 0.
    if (q == p) q = p + 1 == count ? 0 : p + 1;
    lightEndA_ = usedJellyfish_.at(p);
    lightEndB_ = usedJellyfish_.at(q);
    layBeam();
    switchOff(lightSprite_);
}

void BluebberAsset::placeOnRing(LevelSprite* member, std::size_t index, float radius) const {
    // For example, start angle 30, step 90, index 1 and radius 100 give 120 degrees, which is the
    // point (-50, 86.6).
    const float angle = radians(startAngle_ + static_cast<float>(index) * angleStep_);
    member->setPosition(engine::Vec2(std::cos(angle) * radius, std::sin(angle) * radius));
}

void BluebberAsset::layBeam() {
    const engine::Vec2 a = lightEndA_->getPosition();
    const engine::Vec2 b = lightEndB_->getPosition();
    lightSprite_->setPosition((a + b) / 2.0f);
    // The minus is there because setRotation counts clockwise and atan2 the other way. Ends at (0,
    // 100) and (-100, 0) give an angle of 45, so the beam is turned by -45 around its middle at
    // (-50, 50).
    lightSprite_->setRotation(-std::atan2(a.y - b.y, a.x - b.x) * 180.0f / std::numbers::pi_v<float>);
    const float width = lightSprite_->getContentSize().width;
    // The scale stretches the sprite to the distance of the ends: 141.4 apart with a width of 70.7
    // gives 2. A sprite without width keeps its scale, as there is nothing to divide by.
    if (width > 0.0f) lightSprite_->setScaleX(a.distance(b) / width);
}

void BluebberAsset::update(float dt) {
    ObstacleAsset::update(dt);
    if (isMagnetize()) return;
    // The direction flips only after the radius has passed the limit, so it overshoots by up to
    // one step. A base radius of 120 swings between about 70 and 170, and one sweep takes 100 /
    // 15, about 6.7 s.
    if (!growing_) {
        radius_ -= kBreathSpeed * dt;
        if (radius_ < baseRadius_ - kBreathReach) growing_ = true;
    } else {
        radius_ += kBreathSpeed * dt;
        if (radius_ > baseRadius_ + kBreathReach) growing_ = false;
    }
    for (std::size_t i = 0; i < jellyfish_.size(); ++i) {
        LevelSprite* member = jellyfish_.at(i);
        // Thrown jellyfish keep flying.
        if (!isThrown(member)) placeOnRing(member, i, radius_);
    }
    if (!wasDied()) layBeam();
}

void BluebberAsset::turnLight() {
    // The ends are null until the first rearrangement, so the group must have been activated once
    // before this call.
    if (wasDied() || isMagnetize() || wasPreBusted() || !lightEndA_->isVisible() ||
        !lightEndB_->isVisible())
        return;
    SoundManager::getInstance()->playMeduzaElectricFishSound();
    lightSprite_->setVisible(true);
    setPartBodyActive(lightSprite_, true);
    // Stays set when the beam goes out; only parking clears it.
    lightTurned_ = true;
}

bool BluebberAsset::isBeamOrEnd(const LevelSprite* part) const {
    return part == lightSprite_ || part == lightEndA_ || part == lightEndB_;
}

void BluebberAsset::darkenBeamWhenItTouches(const LevelSprite* part) {
    if (isBeamOrEnd(part)) switchOff(lightSprite_);
}

void BluebberAsset::throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) {
    ObstacleAsset::throwChildToDirection(part, direction);
    darkenBeamWhenItTouches(part);
}

void BluebberAsset::killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst) {
    ObstacleAsset::killAtPos(position, part, doubleBurst);
    darkenBeamWhenItTouches(part);
}

void BluebberAsset::preBust() {
    ObstacleAsset::preBust();
    switchOff(lightSprite_);
}

int BluebberAsset::explosionChild(LevelSprite* part) {
    // Checked first, so a refused hit leaves the beam lit.
    if (!canExplode(part)) return 0;
    if (part == lightEndA_ || part == lightEndB_) switchOff(lightSprite_);
    ObstacleAsset::explosionChild(part);
    return part == lightSprite_ ? 0 : 1;
}
