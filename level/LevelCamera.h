#pragma once

#include "level/LevelHeldNode.h"
#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

#include <cstdint>
#include <string>

class LevelDictionary;

// Decides which part of the playfield the screen shows by moving and scaling
// the game world node, so that the back UI and UI nodes stay put. It follows
// a node (centred, shifted by an offset and by a look-ahead that drifts
// inside an important area towards the movement), can lock either axis,
// stay inside the level's game world rectangle, zoom by pinch, wheel or over
// time, and look at a point or node over time and back. Only the active
// camera acts. Its own position is the one it gives the game world node.
//
// The timed operations take their durations in milliseconds, whatever their
// names say: a zoom "in seconds" of 2 completes after 2 ms.
class LevelCamera : public engine::Node, public LevelNodeProtocol, public LevelNodeAnimationProtocol {
public:
    static LevelCamera* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    static bool isLevelCamera(const engine::Node* node);

    LevelCamera();

    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isCamera() const override { return true; }

    bool isActive() const { return active_; }
    void resetActiveState() { active_ = false; }
    // Makes every other camera of the scene inactive first.
    void setActive(bool active);

    // The followed node, looked up below the game world node by its uuid
    // until found; null when none (or it has left the tree).
    engine::Node* followedNode();
    // Null stops following.
    void followNode(engine::Node* node);

    bool restrictedToGameWorld() const { return restrictToGameWorld_; }
    void setRestrictedToGameWorld(bool restrict) { restrictToGameWorld_ = restrict; }
    // In units of the view's width and height.
    engine::Vec2 getOffsetUnit() const { return offsetUnit_; }
    void setOffsetUnit(const engine::Vec2& offset) { offsetUnit_ = offset; }
    engine::Size getImportantAreaUnit() const { return importantAreaUnit_; }
    void setImportantAreaUnit(const engine::Size& area) { importantAreaUnit_ = area; }
    bool getLockX() const { return lockX_; }
    void setLockX(bool lock) { lockX_ = lock; }
    bool getLockY() const { return lockY_; }
    void setLockY(bool lock) { lockY_ = lock; }
    bool getSmoothMovement() const { return smoothMovement_; }
    void setSmoothMovement(bool smooth) { smoothMovement_ = smooth; }
    bool usePinchOrScrollWheelToZoom() const { return zoomOnPinchOrScroll_; }
    void setUsePinchOrScrollWheelToZoom(bool zoom) { zoomOnPinchOrScroll_ = zoom; }
    bool isLookingAt() const { return lookingAt_; }
    // True once the camera has been visited.
    bool wasVisitedOnce() const { return visitedOnce_; }
    float getMinZoom() const { return minZoom_; }

    // An active camera keeps the position inside its restrictions (a locked
    // axis takes the point's coordinate); an inactive one takes it as given,
    // as it does while it loads.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    // The game world node's scale; setting it keeps the view where the
    // camera's restrictions put it at the old scale (no minimum applied).
    float getZoomValue() const;
    void setZoomValue(float zoom);
    // Timed zooms, raised to the minimum zoom; nothing when inactive.
    void zoomByValueInSeconds(float value, float duration);
    void zoomToValueInSeconds(float value, float duration);
    // Zooms by delta (down to the minimum zoom) keeping the point under the
    // centre (in the scene's node space) where it is.
    void pinchZoomWithScaleDeltaAndCenter(float delta, const engine::Vec2& center);

    // A look-at moves the view from the world point at its centre to a point
    // or node of the game world over the duration and stays there until
    // reset, which brings it back to where the camera would look without it;
    // a second one before the reset, and a reset without a look-at, are
    // refused with a log line.
    void lookAtPositionInSeconds(const engine::Vec2& position, float duration);
    void lookAtNodeInSeconds(engine::Node* node, float duration);
    void resetLookAt() { resetLookAtInSeconds(0.0f); }
    void resetLookAtInSeconds(float duration);

    // The game world position that shows v under the camera's follow,
    // look-at and game world restrictions.
    engine::Vec2 transformToRestrictivePosition(const engine::Vec2& v);
    // The look-ahead, the camera's animation and the view, once a frame.
    void performVisit();
    // Positions the game world node and advances a timed zoom.
    void setSceneView();

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    // The node's origin in the node space of another node of its scene
    // (anchor-relative, through world space).
    static engine::Vec2 originInSpaceOf(const engine::Node& node, const engine::Node& space);

private:
    engine::Node* gameWorld() const;
    // Both leave the world alone for a non-finite value.
    static void scaleWorld(engine::Node& world, float scale);
    static void placeWorld(engine::Node& world, const engine::Vec2& position);
    engine::Size viewSize() const;
    void updateLookAhead(const engine::Vec2& followedPosition);
    void startZoom(float target, float duration);
    bool startLook(float duration);
    void restrictToGameWorldRect(engine::Vec2& position, float scale) const;
    void loadMinZoom();

    bool active_ = false;
    bool restrictToGameWorld_ = false;
    std::string followedNodeUUID_;
    LevelHeldNode followedNode_;
    bool zoomOnPinchOrScroll_ = false;
    bool visitedOnce_ = false;
    engine::Vec2 offsetUnit_;
    engine::Size importantAreaUnit_;
    engine::Vec2 lastFollowedPosition_;
    engine::Vec2 lastFollowedDelta_;
    engine::Vec2 followOffset_;
    engine::Vec2 followTarget_;
    engine::Vec2 followDirection_{1.0f, 1.0f};
    bool followAdjustingX_ = false;
    bool followAdjustingY_ = false;
    bool lockX_ = false;
    bool lockY_ = false;
    bool smoothMovement_ = false;
    bool zooming_ = false;
    float zoomStartValue_ = 1.0f;
    float zoomTargetValue_ = 1.0f;
    float zoomDuration_ = 0.0f;
    float minZoom_ = 0.01f;
    uint64_t zoomStartTime_ = 0;
    engine::Vec2 lookPoint_;
    bool lookingAt_ = false;
    bool resettingLookAt_ = false;
    engine::Vec2 lookAtPosition_;
    LevelHeldNode lookAtNode_;
    engine::Vec2 lookStartPosition_;
    float lookDuration_ = 0.0f;
    uint64_t lookStartTime_ = 0;
};
