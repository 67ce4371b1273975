#include "actors/RocketAsset.h"

#include "actors/ActorParts.h"

bool RocketAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initMainSprite(name, assetFile, parent)) return false;
    smokeSprite_ = requirePart(getMainSprite(), "SmokeSprite", assetFile);
    if (!smokeSprite_) return false;
    setActive(false);
    return true;
}

void RocketAsset::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    smokeSprite_->setVisible(on);
}

void RocketAsset::throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) {
    MainSpriteEnemy::throwChildToDirection(part, direction);
    smokeSprite_->setVisible(false);
}

void RocketAsset::preBust() {
    MainSpriteEnemy::preBust();
    smokeSprite_->setVisible(false);
}
