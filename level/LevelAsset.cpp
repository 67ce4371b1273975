/*
 * Builds a composed node either from a level's node dictionary or from a name and an asset file.
 * Both ways hold the game world node at scale 1 and the origin while they attach the node to its
 * parent and build its children, and both look for the asset's information through the parent's
 * scene. When it is found, loadAssetInfo does the rest; without it the dictionary way uses the
 * children stored in the level, while the way by name fails.
 */
#include "level/LevelAsset.h"

#include "level/LevelCast.h"
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"

namespace {

// While it lives, the scene's game world node sits at scale 1 and the
// origin, so that bodies are made in an untransformed world; then its scale
// and position come back. (While the scene loads, the world ignores both.)
class UntransformedWorld {
public:
    explicit UntransformedWorld(const engine::Node* parent) {
        LevelScene* scene = LevelScene::levelSceneOf(parent);
        world_ = scene ? scene->getGameWorldNode() : nullptr;
        // With no world node, the destructor has nothing to restore either.
        if (!world_) return;
        scale_ = world_->getScale();
        position_ = world_->getPosition();
        world_->setScale(1.0f);
        world_->setPosition(engine::Vec2());
    }
    ~UntransformedWorld() {
        if (!world_) return;
        world_->setScale(scale_);
        world_->setPosition(position_);
    }
    // A copy would write the saved scale and position back a second time, at the end of its own
    // life.
    UntransformedWorld(const UntransformedWorld&) = delete;
    UntransformedWorld& operator=(const UntransformedWorld&) = delete;

private:
    engine::Node* world_ = nullptr;
    float scale_ = 1.0f;
    engine::Vec2 position_;
};

LevelDictionary* assetInfo(const engine::Node* parent, const std::string& assetFile) {
    LevelScene* scene = LevelScene::levelSceneOf(parent);
    return scene ? scene->assetInfoForFile(assetFile) : nullptr;
}

} // namespace

LevelAsset* LevelAsset::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelAsset>(&LevelAsset::initWithDictionary, dictionary, parent);
}

LevelAsset* LevelAsset::createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    return levelCreate<LevelAsset>(&LevelAsset::initWithName, name, assetFile, parent);
}

bool LevelAsset::isLevelAsset(const engine::Node* node) { return levelCast<const LevelAsset>(node) != nullptr; }

bool LevelAsset::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!init() || !dictionary || !parent) return false;
    const UntransformedWorld untransformed(parent);
    loadGenericInfoFromDictionary(dictionary);
    parent->addChild(this);
    loadTransformationInfoFromDictionary(dictionary);
    loadPhysicsFromDictionary(dictionary->dictForKey("nodePhysics"), LevelScene::levelSceneOf(parent));
    // A dictionary without the key and a file the scene has no information for both give null, and
    // so lead to the fallback below.
    LevelDictionary* info = dictionary->hasKey("assetFile") ? assetInfo(parent, dictionary->stringForKey("assetFile"))
                                                            : nullptr;
    if (info) {
        loadAssetInfo(*info);
    } else {
        levelLog("WARNING: COULD NOT FIND INFORMATION FOR ASSET %s. This usually means that the asset was created but "
                 "not saved. Check your level and in the Scene Navigator, click on the lock icon next to the asset "
                 "name.",
                 getName().c_str());
        loadChildrenFromDictionary(dictionary);
    }
    createAnimationsFromDictionary(dictionary);
    return true;
}

bool LevelAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!init() || !parent) return false;
    setName(name);
    // From here on each return, the early one below included, puts the world's scale and position
    // back.
    const UntransformedWorld untransformed(parent);
    LevelDictionary* info = assetInfo(parent, assetFile);
    // Tested before addChild, so a failed creation leaves the parent without this node.
    if (!info) return false;
    parent->addChild(this);
    loadAssetInfo(*info);
    return true;
}

void LevelAsset::loadAssetInfo(LevelDictionary& info) {
    // Kept before the children are built, so that a call to tracedFixturesWithUUID during their
    // loading can already be answered.
    if (engine::Dictionary* traced = info.dictForKey("tracedFixtures")) tracedFixtures_ = traced;
    loadChildrenFromDictionary(&info);
}

engine::Ref* LevelAsset::tracedFixturesWithUUID(const std::string& uuid) const {
    return tracedFixtures_ ? tracedFixtures_->objectForKey(uuid) : nullptr;
}
