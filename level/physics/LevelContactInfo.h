#pragma once

#include "engine/base/Geometry.h"

#include <string>

class b2Contact;

namespace engine {
class Node;
}

// One contact between the bodies of two level nodes, as the scene's contact
// hooks get it. Shape names and ids say which named part of each body
// touched; the Box2D contact is valid only during the step that made the
// record.
class LevelContactInfo {
public:
    LevelContactInfo() = default;
    LevelContactInfo(const LevelContactInfo&) = default;
    LevelContactInfo& operator=(const LevelContactInfo&) = default;
    LevelContactInfo(LevelContactInfo&&) = default;
    LevelContactInfo& operator=(LevelContactInfo&&) = default;
    virtual ~LevelContactInfo() = default;

    engine::Node* nodeA = nullptr;
    engine::Node* nodeB = nullptr;
    std::string nodeAShapeName;
    std::string nodeBShapeName;
    int nodeAShapeID = 0;
    int nodeBShapeID = 0;
    // In points; (0, 0) when the contact has no manifold point (an ending
    // contact, or one of a sensor).
    engine::Vec2 contactPoint;
    // 0 for a beginning or ending contact; the first normal impulse after solving.
    float impulse = 0.0f;
    b2Contact* box2dContact = nullptr;
};
