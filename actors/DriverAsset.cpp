/*
 * Loads the driver figure and finds its parts, detaching the figure again if one is missing.
 */
#include "actors/DriverAsset.h"

#include "actors/ActorParts.h"
#include "level/LevelCreation.h"

DriverAsset* DriverAsset::createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    return levelCreate<DriverAsset>(&DriverAsset::initWithName, name, assetFile, parent);
}

bool DriverAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    // Among direct children only, as the figure's parts lie.
    head_ = requirePart(this, "head", assetFile, PartLookup::DirectChild);
    // Body and hand are sought under the head, not under the figure, so the head must be found
    // first.
    if (head_ && requireParts(head_, assetFile, {{"body", &body_}, {"hand", &hand_}}, PartLookup::DirectChild))
        return true;
    removeFromParent();
    return false;
}
