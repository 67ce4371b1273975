/*
 * Looks up one body-carrying sprite on top of the base's setup and switches its body along with
 * the base's active state.
 */
#include "actors/MainSpriteEnemy.h"

#include "actors/ActorParts.h"

bool MainSpriteEnemy::initMainSprite(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!ObstacleAsset::initWithName(name, assetFile, parent)) return false;
    // Set after the base's initialisation, which puts its own default into this field and would
    // overwrite the kind's value.
    setMinMagnetizeScale(kindMinMagnetizeScale_);
    mainSprite_ = requireBodySprite(mainSpriteName_, assetFile);
    return mainSprite_ != nullptr;
}

bool MainSpriteEnemy::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initMainSprite(name, assetFile, parent)) return false;
    setActive(false);
    return true;
}

void MainSpriteEnemy::setActive(bool on) {
    ObstacleAsset::setActive(on);
    setPartBodyActive(mainSprite_, on);
}
