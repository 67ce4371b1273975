#pragma once

#include "level/LevelPhysicalNode.h"

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

#include <vector>

class LevelDictionary;

class LevelDrawNode;
class LevelScene;

// A free-form polygon from the level editor, stored already cut into
// triangles with per-vertex colours and texture coordinates, plus its
// outline. Its draw node, centred on the shape's size, gets the triangles
// once at load; the corners and the outline stay for the body.
class LevelShape : public LevelPhysicalNode<engine::Node> {
public:
    static LevelShape* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    void loadShapeFromDictionary(LevelDictionary* dictionary, LevelScene* scene);
    bool isShape() const override { return true; }
    static bool isLevelShape(const engine::Node* node);

    // Corners, three per triangle, and the outline, both in the shape's
    // coordinates with y up.
    const std::vector<engine::Vec2>& trianglePoints() const { return trianglePoints_; }
    const std::vector<engine::Vec2>& outlinePoints() const { return outlinePoints_; }
    LevelDrawNode* getDrawNode() const { return drawNode_; }

    LevelShape() = default;

private:
    std::vector<engine::Vec2> trianglePoints_;
    std::vector<engine::Vec2> outlinePoints_;
    bool tileTexture_ = false;
    engine::Size tileScale_;
    LevelDrawNode* drawNode_ = nullptr;
};

