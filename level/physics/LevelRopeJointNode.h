#pragma once

#include "level/physics/LevelJointNode.h"

#include "engine/base/Color.h"

#include <cstdint>
#include <vector>

class LevelDrawNode;

namespace engine {
class Texture2D;
}

// A rope between two level nodes with bodies: a Box2D joint that keeps them
// at most the rope's length apart (none between two bodies that never
// move, which it would not hold), drawn as a sagging strip along the true
// catenary of that length. A stroke across a rope that can be cut splits it
// into two halves ending in small free bodies at the cut; the halves can
// fade out, and the node then leaves its parent.
class LevelRopeJointNode : public LevelJointNode {
public:
    // What a negative "segments" is drawn with, and the most any rope is
    // drawn with (more would only cost time).
    static constexpr int kDefaultSegments = 10;
    static constexpr int kMaxSegments = 1000;

    static LevelRopeJointNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    ~LevelRopeJointNode() override;

    bool isRopeJointNode() const override { return true; }
    bool canBeCut() const { return canBeCut_; }

    // Cuts where the stroke from a to b (scene coordinates) first crosses the
    // rope, in the order of its points, and tells the scene. A cut rope is
    // not cut again, nor one whose bodies are not joined.
    void cutWithLineFromPointA(const engine::Vec2& a, const engine::Vec2& b);
    bool isCut() const { return cutJointA_ || cutJointB_; }

    // Builds one strip from start to end (rope node coordinates, relative to
    // its anchor point) and hands it to the draw node; nothing without one.
    void drawRopeShape(LevelDrawNode* drawNode, const engine::Vec2& start, const engine::Vec2& end, float length,
                       int segments);
    // The catenary samples of a rope of that length between the points.
    std::vector<engine::Vec2> ropePointsFromPointA(const engine::Vec2& start, const engine::Vec2& end, float length,
                                                   float segments, bool& flipped) const;
    // The strip's outline, two corners per rope point but the second-to-last.
    static std::vector<engine::Vec2> shapePointsFromRopePoints(const std::vector<engine::Vec2>& points,
                                                               float thickness, bool flipped);
    // The four corners of a segment of that width: Q - N, Q + N, P - N, P + N.
    static std::vector<engine::Vec2> thickLinePointsFrom(const engine::Vec2& p, const engine::Vec2& q,
                                                         float thickness);
    // The direction of the scene's gravity in whole degrees from straight
    // down (0 for straight down or without a scene).
    int gravityDirectionAngle() const;

    // Removes the free bodies, the cut joints and the connector, then the
    // main joint; nothing while the world is being torn down.
    void shouldRemoveJoint() override;
    void forgetJoint(const b2Joint* joint) override;
    void forgetWorld() override;

    // Draws (and fades) the rope, then lets the engine visit.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    float getThickness() const { return thickness_; }
    int getSegments() const { return segments_; }
    float getLength() const { return length_; }
    float getFadeOutDelay() const { return fadeOutDelay_; }
    bool getRemoveAfterCut() const { return removeAfterCut_; }
    // Red, green, blue and the start alpha, 0..1.
    engine::Color4F getColor() const { return color_; }
    // The current alpha, lowered by the fade.
    float getAlpha() const { return alpha_; }
    // After a cut: the two halves' lengths in points.
    float getLengthA() const { return lengthA_; }
    float getLengthB() const { return lengthB_; }
    LevelDrawNode* getWholeRopeDrawNode() const { return wholeRopeDrawNode_; }
    LevelDrawNode* getDrawNodeA() const { return drawNodeA_; }
    LevelDrawNode* getDrawNodeB() const { return drawNodeB_; }
    b2Body* getFreeBodyA() const { return freeBodyA_; }
    b2Body* getFreeBodyB() const { return freeBodyB_; }
    b2Joint* getCutJointA() const { return cutJointA_; }
    b2Joint* getCutJointB() const { return cutJointB_; }
    b2Joint* getConnectorJoint() const { return connectorJoint_; }

protected:
    void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) override;
    b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) override;
    // A rope between two fixed pegs still hangs, draws and is cut.
    bool worksWithoutJointBetweenFixedBodies() const override { return true; }

private:
    // Drops every pointer to the cut rope's bodies and joints, without destroying them.
    void forgetCutParts();
    void loadTexture(LevelDictionary* dictionary, LevelScene* scene);
    // A child draw node for a strip, textured when there is a texture.
    LevelDrawNode* addStripNode(engine::Texture2D* texture);
    // The two bodies the rope hangs between: its joint's, or (between two
    // fixed bodies, where it has none) its nodes' as they are now. False
    // when there are none to cut.
    bool heldBodies(b2Body*& bodyA, b2Body*& bodyB);
    // The halves of a cut: the joint (if any) gives way to one to a free body
    // at each end of the cut, and to a connector unless neither body moves.
    void cutAt(b2Body& bodyA, b2Body& bodyB, const engine::Vec2& crossing, float travelled, bool flipped,
               LevelScene& scene);
    // A joint with this node as owner that keeps the two anchors (metres,
    // local to each body) at most maxLength metres apart.
    b2Joint* createRopeJoint(b2World& world, b2Body& bodyA, const b2Vec2& anchorA, b2Body& bodyB,
                             const b2Vec2& anchorB, float maxLength) const;
    b2Body* createFreeBody(b2World& world, const b2Vec2& position, const LevelScene& scene) const;
    // A half's end at its free body, in the rope node's coordinates.
    engine::Vec2 pointOfFreeBody(const b2Body& body, const LevelScene& scene) const;
    // Lowers the alpha with the time since the first faded frame; true once
    // the fade is over and the node's removal is queued.
    bool fadeAfterCut();

    float thickness_ = 0.0f;
    int segments_ = 0;
    bool canBeCut_ = false;
    float fadeOutDelay_ = 0.0f;
    bool removeAfterCut_ = false;
    float length_ = 0.0f;
    engine::Vec2 uvRepetitions_;
    engine::Color4F color_;
    float alpha_ = 0.0f;
    LevelDrawNode* wholeRopeDrawNode_ = nullptr;
    LevelDrawNode* drawNodeA_ = nullptr;
    LevelDrawNode* drawNodeB_ = nullptr;
    b2Joint* cutJointA_ = nullptr;
    b2Joint* cutJointB_ = nullptr;
    b2Joint* connectorJoint_ = nullptr;
    b2Body* freeBodyA_ = nullptr;
    b2Body* freeBodyB_ = nullptr;
    int64_t cutTime_ = -1;
    float lengthA_ = 0.0f;
    float lengthB_ = 0.0f;
    bool removalQueued_ = false;
};
