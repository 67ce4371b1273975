#pragma once

#include "level/LevelNodeProtocol.h"

#include "engine/nodes/Node.h"

class LevelDictionary;

// What the back UI node and the UI node share: nodes that do not move with
// the playfield, always at the origin (their position keys are not read).
class LevelRootLayerNode : public engine::Node, public LevelNodeProtocol {
public:
    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
};

// What lies behind the playfield.
class LevelBackUINode : public LevelRootLayerNode {
public:
    static LevelBackUINode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    static bool isLevelBackUINode(const engine::Node* node);
    bool isBackUINode() const override { return true; }
};

// What lies over the playfield; the game's screens add their HUD and menus.
class LevelUINode : public LevelRootLayerNode {
public:
    static LevelUINode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    static bool isLevelUINode(const engine::Node* node);
    bool isUINode() const override { return true; }
};
