/*
 * Switches a pooled bullet between its flying and its crashed look. setActive resets both sprites
 * and the target for each use, and startCrashAnim swaps the sprites. No separate flag records the
 * hit: the visible crash sprite is the record that wasCrashed reads.
 */
#include "actors/BulletAsset.h"

#include "actors/ActorParts.h"
#include "level/LevelCreation.h"

BulletAsset* BulletAsset::createWithName(const std::string& name, const std::string& assetFile,
                                         engine::Node* parent) {
    return levelCreate<BulletAsset>(&BulletAsset::initWithName, name, assetFile, parent);
}

bool BulletAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    speed_ = 800.0f;
    bulletSprite_ = requirePart(this, "BulletSprite", assetFile);
    crashSprite_ = requirePart(this, "CrashAnimSprite", assetFile);
    if (bulletSprite_ && crashSprite_) return true;
    removeFromParent();
    return false;
}

void BulletAsset::setActive(bool active) {
    active_ = active;
    setVisible(active);
    setPartBodyActive(bulletSprite_, active);
    crashSprite_->setVisible(false);
    bulletSprite_->setVisible(active);
    target_ = nullptr;
    if (active) {
        // Comes last, so that a derived kind starts its flight effect on a bullet that is already
        // shown.
        startMoveAnim();
        return;
    }
    // Rotation and target are cleared between uses; direction_ and speed_ are kept.
    rotation_ = 0.0f;
    bulletSprite_->setRotation(0.0f);
    setPosition(engine::Vec2(1000, 1000));
    clearPartAnimation(crashSprite_);
}

void BulletAsset::startCrashAnim() {
    crashSprite_->setVisible(true);
    bulletSprite_->setVisible(false);
    playPartAnimation(crashSprite_, "BulletCrashAnim");
}

// Separate from startCrashAnim, which leaves the body as it was.
void BulletAsset::disablePhysic() { setPartBodyActive(bulletSprite_, false); }

void BulletAsset::setBulletRotation(float degrees) {
    rotation_ = degrees;
    bulletSprite_->setRotation(degrees);
}

bool BulletAsset::wasCrashed() const { return crashSprite_->isVisible(); }
