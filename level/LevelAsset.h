#pragma once

#include "level/LevelPhysicalNode.h"

#include "engine/base/RefPtr.h"
#include "engine/data/Dictionary.h"

#include <string>

class LevelDictionary;

// A node whose children come from an asset file ("Name.lvasset", read from
// "Name.lvasset.plist" beside the level file), so that one composed object
// can be placed in many levels or built from code. The game's actors derive
// from it and build themselves by name.
class LevelAsset : public LevelPhysicalNode<engine::Node> {
public:
    static LevelAsset* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    // Null when the asset file cannot be read.
    static LevelAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    static bool isLevelAsset(const engine::Node* node);

    // From a level file's node dictionary. A missing asset file is logged
    // and the dictionary's own "children" are built instead.
    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    // From the asset file alone, attached to the parent; false when the
    // file cannot be read. Its creator places it.
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    bool isAsset() const override { return true; }

    // The asset file's traced polygons of a fixture uuid; null when none.
    engine::Ref* tracedFixturesWithUUID(const std::string& uuid) const;

private:
    // The asset file's "tracedFixtures" kept, and its "children" built.
    void loadAssetInfo(LevelDictionary& info);

    engine::RefPtr<engine::Dictionary> tracedFixtures_;
};
