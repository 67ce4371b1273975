#include "actors/DriverAsset.h"

#include "actors/ActorParts.h"
#include "level/LevelCreation.h"

#include "engine/base/Log.h"

namespace {

// Among the node's direct children only, as the figure's parts lie.
engine::Node* directPart(engine::Node* node, const char* name, const std::string& assetFile) {
    engine::Node* part = node ? node->getChildByName(name) : nullptr;
    if (!part) engine::log("ERROR: driver asset %s has no part \"%s\"", assetFile.c_str(), name);
    return part;
}

} // namespace

DriverAsset* DriverAsset::createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    return levelCreate<DriverAsset>(&DriverAsset::initWithName, name, assetFile, parent);
}

bool DriverAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    head_ = directPart(this, "head", assetFile);
    body_ = directPart(head_, "body", assetFile);
    hand_ = directPart(head_, "hand", assetFile);
    if (head_ && body_ && hand_) return true;
    removeFromParent();
    return false;
}
