#include "actors/CarAsset.h"

#include "engine/sprites/Sprite.h"

CarAsset* CarAsset::createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                                   GunType gunType) {
    return engine::createWith(&CarAsset::initWithName, name, assetFile, parent, gunType);
}

bool CarAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                            GunType gunType) {
    if (name.empty() || assetFile.empty() || !Node::init()) return false;
    setName(name);
    gunType_ = gunType;
    boat_ = engine::Node::create();
    addChild(boat_);
    if (parent) parent->addChild(this);
    return true;
}

void CarAsset::setGun(engine::Sprite* gun) {
    if (gun == gun_) return;
    if (gun_) gun_->removeFromParent();
    gun_ = gun;
    if (gun_) boat_->addChild(gun_, kGunZOrder);
}
