#pragma once

#include "level/LevelDictionary.h"
#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelNodeAnimationProtocol.h"
#include "level/physics/LevelPhysicsProtocol.h"

#include "engine/nodes/Node.h"

// What the level node kinds that can carry a body and animations share, over
// their engine base (engine::Node, or a sprite): transform setters that move
// the body and then let each child re-apply its own value (so children with
// bodies follow), and a visit that follows the body, then advances the
// active animation, then lets the engine visit (drawing only with a renderer).
template <class EngineBase>
class LevelPhysicalNode : public EngineBase,
                          public LevelNodeProtocol,
                          public LevelNodeAnimationProtocol,
                          public LevelPhysicsProtocol {
public:
    ~LevelPhysicalNode() override { shouldRemoveBody(); }

    using EngineBase::setPosition;
    using EngineBase::setScale;

    void setPosition(const engine::Vec2& position) override {
        EngineBase::setPosition(position);
        updatePhysicsTransform();
        for (engine::Node* child : this->getChildren()) child->setPosition(child->getPosition());
    }
    void setRotation(float degrees) override {
        EngineBase::setRotation(degrees);
        updatePhysicsTransform();
        for (engine::Node* child : this->getChildren()) child->setRotation(child->getRotation());
    }
    void setScaleX(float scaleX) override {
        EngineBase::setScaleX(scaleX);
        updatePhysicsScale();
        reapplyChildrenScaleX();
        replaceChildrenBodies();
    }
    void setScaleY(float scaleY) override {
        EngineBase::setScaleY(scaleY);
        updatePhysicsScale();
        for (engine::Node* child : this->getChildren()) child->setScaleY(child->getScaleY());
        replaceChildrenBodies();
    }
    void setScale(float scaleX, float scaleY) override {
        // Not the engine's two-factor setter, which would come back through
        // the overridden one-factor setters.
        EngineBase::setScaleX(scaleX);
        EngineBase::setScaleY(scaleY);
        updatePhysicsScale();
        reapplyChildrenScaleX();
        replaceChildrenBodies();
    }
    // Cleanup comes with a removal from the parent: a node out of the tree
    // takes its body out of the world, whoever still holds the node.
    void cleanup() override {
        EngineBase::cleanup();
        removeBodyLeavingTheTree();
    }
    void updatePosition(const engine::Vec2& position) override { EngineBase::setPosition(position); }
    void updateRotation(float degrees) override { EngineBase::setRotation(degrees); }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override {
        visitPhysicsProtocol();
        visitActiveAnimation();
        EngineBase::visit(renderer, parentTransform, parentFlags);
    }

protected:
    // The loading that follows joining the parent, in the one order every
    // such kind keeps: the transform first, so the body is made where the
    // node stands, then the body, the children and the animations.
    void loadPlacementBodyChildrenAndAnimations(LevelDictionary* dictionary, LevelScene* scene) {
        loadTransformationInfoFromDictionary(dictionary);
        loadPhysicsFromDictionary(dictionary->dictForKey("nodePhysics"), scene);
        loadChildrenFromDictionary(dictionary);
        createAnimationsFromDictionary(dictionary);
    }

private:
    void reapplyChildrenScaleX() {
        for (engine::Node* child : this->getChildren()) child->setScaleX(child->getScaleX());
    }
    // A scale moves every child off the spot its body holds: left there, the
    // next frame would read the child's place back from the stale body.
    void replaceChildrenBodies() {
        for (engine::Node* child : this->getChildren()) child->setPosition(child->getPosition());
    }
};
