#include "actors/DriverAsset.h"

DriverAsset* DriverAsset::createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    return engine::createWith(&DriverAsset::initWithName, name, assetFile, parent);
}

bool DriverAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (name.empty() || assetFile.empty() || !Node::init()) return false;
    setName(name);
    assetFile_ = assetFile;
    if (parent) parent->addChild(this);
    return true;
}
