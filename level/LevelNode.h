#pragma once

#include "level/LevelPhysicalNode.h"

#include <string>

class LevelDictionary;

// The plain level node: a group with its own transform, an optional body,
// optional animations and children. The scene makes one per boundary edge.
class LevelNode : public LevelPhysicalNode<engine::Node> {
public:
    // A node carrying only the name, attached nowhere.
    static LevelNode* createWithName(const std::string& name);
    static LevelNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);

    virtual bool initWithName(const std::string& name);
    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isNode() const override { return true; }
};
