/*
 * Lays out a two-eyed enemy from a distance and an angle, and handles suction on its parts in
 * scene space. Initialisation finds the parts before switching the fish off, and each later change
 * of distance or angle runs the layout again. Each frame moves thrown parts first, then pulls
 * parts toward the suction point. Throwing, killing, bursting, an accepted hit and the start of
 * suction all end by darkening the beam, which only a new activation lights again.
 */
#include "actors/EyeFish.h"

#include "actors/ActorParts.h"

#include "app/GameRandom.h"

#include "engine/sprites/LayerColor.h"

#include <cmath>
#include <numbers>

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// The turn of a pull direction by the fish's rotation uses this value of pi.
constexpr float kGamePi = 3.14f;

constexpr int kBackdropZOrder = -2;

} // namespace

bool EyeFish::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!ObstacleAsset::initWithName(name, assetFile, parent)) return false;
    setMinMagnetizeScale(kMinMagnetizeScale);
    underEye1_ = requireBodySprite("under-eye-01", assetFile);
    underEye2_ = requireBodySprite("under-eye-02", assetFile);
    electricitySprite_ = requireBodySprite("eye-electricity", assetFile);
    if (!underEye1_ || !underEye2_ || !electricitySprite_) return false;
    eye1_ = requireSprite("eye-01", assetFile, underEye1_);
    eye2_ = requireSprite("eye-02", assetFile, underEye2_);
    if (!eye1_ || !eye2_) return false;
    removeTarget(electricitySprite_);
    // Has to follow the part lookups, because the override uses the holders, the beam and the eyes
    // unchecked.
    setActive(false);
    degree_ = 0.0f;
    distance_ = 0.0f;
    rearrangement();
    const engine::Size size = getContentSize();
    auto* backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, size.height);
    backdrop->setPosition(engine::Vec2(0, 0));
    addChild(backdrop, kBackdropZOrder);
    return true;
}

void EyeFish::setActive(bool on) {
    ObstacleAsset::setActive(on);
    for (LevelSprite* part : {underEye1_, underEye2_, electricitySprite_}) setPartBodyActive(part, on);
    electricitySprite_->setVisible(on);
    // preBust hides the eyes, so a reused fish must show them again here.
    if (on) {
        eye1_->setVisible(true);
        eye2_->setVisible(true);
    }
}

void EyeFish::setOrientation(int orientation) {
    switch (orientation) {
    // Whole degrees from 0 to 179; 180 would lay the beam along the same line as 0.
    case 0: setRotation(static_cast<float>(GameRandom::below(180))); break;
    case 1: setRotation(90.0f); break;
    case 2: setRotation(0.0f); break;
    case 3: setRotation(45.0f); break;
    case 4: setRotation(135.0f); break;
    default: break;
    }
}

void EyeFish::setDistance(float distance) {
    distance_ = distance;
    rearrangement();
}

void EyeFish::setDegree(float degree) {
    degree_ = degree;
    rearrangement();
}

void EyeFish::rearrangement() {
    const float a = degree_;
    const float d = distance_;
    // Angles here grow counterclockwise while the node's rotation grows clockwise, hence the minus
    // sign.
    electricitySprite_->setRotation(-a);
    const float width = electricitySprite_->getContentSize().width;
    // The beam spans both holders plus the overhang: at distance 100 and a sprite width of 115 the
    // scale is 230 / 115 = 2. A zero width would divide by zero, so the scale is then left alone.
    if (width > 0.0f) electricitySprite_->setScaleX((2.0f * d + kBeamOverhang) / width);
    underEye1_->setRotation(-a);
    underEye1_->setPosition(engine::Vec2(std::cos(radians(a)) * d, std::sin(radians(a)) * d));
    underEye2_->setRotation(-(a + 180.0f));
    // The second holder sits half a turn away: with an angle of 90 and a distance of 100 the
    // holders stand at (0, 100) and (0, -100).
    underEye2_->setPosition(engine::Vec2(std::cos(radians(a + 180.0f)) * d, std::sin(radians(a + 180.0f)) * d));
}

void EyeFish::update(float dt) {
    moveThrownParts(dt);
    if (isMagnetize()) pullPartsInSceneSpace(dt);
}

void EyeFish::pullPartsInSceneSpace(float dt) {
    const engine::Vec2 point = getMagnetizePoint();
    const float turn = getRotation() * kGamePi / 180.0f;
    for (LevelSprite* part : getParts()) {
        const bool captured = part->wasMagnetized();
        const engine::Vec2 p = part->getParent()->convertToWorldSpace(part->getPosition());
        // A part not yet captured must lie right of the suction point; a captured one is pulled on
        // even after passing it.
        if (!part->isVisible() || wasDied() || !(p.x > point.x || captured)) continue;
        const engine::Vec2 d = point - p;
        const float length = d.length();
        if (!((length < kEyeCaptureRadius && p.x > point.x - kCaptureLeftReach) || captured)) continue;
        engine::Vec2 unit;
        // A part exactly on the point has no direction, and dividing by its zero length must be
        // avoided.
        if (length > 0.0f) {
            const engine::Vec2 u = d / length;
            // Turns the scene direction into the fish's own space, where the parts move. With the
            // fish rotated by 90, a pull to the right, (1, 0), becomes about (0, 1).
            unit = engine::Vec2(u.x * std::cos(turn) - u.y * std::sin(turn), u.x * std::sin(turn) + u.y * std::cos(turn));
        }
        pullPart(part, length, unit, dt);
    }
}

void EyeFish::setMagnetizePoint(const engine::Vec2& point) { setMagnetizeState(point.y > 0.0f, point); }

void EyeFish::darkenBeam() { switchOff(electricitySprite_); }

void EyeFish::throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) {
    ObstacleAsset::throwChildToDirection(part, direction);
    darkenBeam();
}

void EyeFish::killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst) {
    ObstacleAsset::killAtPos(position, part, doubleBurst);
    darkenBeam();
}

int EyeFish::explosionChild(LevelSprite* part) {
    // A refused hit returns before the beam is touched, so the beam stays lit.
    if (!canExplode(part)) return 0;
    // A hit on the beam itself darkens it through the base, and counts.
    if (part != electricitySprite_) darkenBeam();
    return ObstacleAsset::explosionChild(part);
}

void EyeFish::preBust() {
    ObstacleAsset::preBust();
    eye1_->setVisible(false);
    eye2_->setVisible(false);
    darkenBeam();
}

void EyeFish::startMagnetize() {
    ObstacleAsset::startMagnetize();
    darkenBeam();
}
