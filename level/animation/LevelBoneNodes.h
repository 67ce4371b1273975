/*
 * Declares the node that bones search for their connected sprites; LevelBone finds it by this type
 * below the root bone.
 */
#pragma once

#include "level/LevelNodeProtocol.h"

#include "engine/nodes/Node.h"

class LevelDictionary;

// The container of the sprites a skeleton moves.
class LevelBoneNodes : public engine::Node, public LevelNodeProtocol {
public:
    static LevelBoneNodes* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isBoneNodes() const override { return true; }

    LevelBoneNodes() = default;
};
