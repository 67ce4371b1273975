/*
 * Moves and scales the scene's game world node to show what the camera asks for; the camera's own
 * position is the position meant for that world node. transformToRestrictivePosition works it out
 * from the followed node, a look-at and the level's rectangle, and setSceneView writes it to the
 * world along with a running zoom. Each visit goes through performVisit, which updates the
 * look-ahead, then the animation, then the position, and does nothing while the camera is
 * inactive. Timed zooms and looks keep a start time and a duration, and advance by the clock
 * rather than by frames.
 */
#include "level/LevelCamera.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"
#include "level/LevelUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether a movement of d after one of last reverses or stops on that axis.
// The float division settles the signs as the editor's runtime does: an
// infinite quotient counts by its sign, two zeros by the second clause.
bool reversesOrStops(float d, float last) { return d / last <= 0.0f || (d == 0.0f && last == 0.0f); }

// The look-ahead follows the node's movement (half of it when smooth).
float drift(float offset, float movement, bool smooth) {
    // With smooth, an offset of 10 and a movement of 4 give 7 + 5 = 12 instead of 14.
    const float moved = offset + movement;
    return smooth ? moved * 0.5f + offset * 0.5f : moved;
}

// The fraction of a transition done, its duration taken in milliseconds; a
// duration of zero or less counts as complete, a clock set back as not yet
// started.
double progressSince(uint64_t start, float duration) {
    if (duration <= 0.0f) return 1.0;
    // The unsigned difference is read as signed, so a clock behind the start gives a negative
    // time. Nothing caps the result above: 5000 ms into a duration of 4000 gives 1.25, so callers
    // test for 1 themselves.
    const auto elapsed = static_cast<int64_t>(LevelUtils::LevelMillisecondNow() - start);
    return std::max(0.0, static_cast<double>(elapsed) / duration);
}

} // namespace

LevelCamera* LevelCamera::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelCamera>(&LevelCamera::initWithDictionary, dictionary, parent);
}

bool LevelCamera::isLevelCamera(const engine::Node* node) { return dynamic_cast<const LevelCamera*>(node) != nullptr; }

LevelCamera::LevelCamera() : followedNode_(*this), lookAtNode_(*this) {}

bool LevelCamera::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!init() || !dictionary || !parent) return false;
    visitedOnce_ = false;
    parent->addChild(this);
    loadGenericInfoFromDictionary(dictionary);
    loadTransformationInfoFromDictionary(dictionary);
    if (dictionary->hasKey("followedNodeUUID")) followedNodeUUID_ = dictionary->stringForKey("followedNodeUUID");
    active_ = dictionary->boolForKey("activeCamera");
    restrictToGameWorld_ = dictionary->boolForKey("restrictToGameWorld");
    createAnimationsFromDictionary(dictionary);

    const engine::Vec2 loaded = getPosition();
    const engine::Size size = viewSize();
    // The loaded position is the point to show in the middle of the view: with a view of 480 by
    // 320, (100, 50) becomes (140, 110). The base setter is called directly because this class's
    // own would restrict the result again on an active camera.
    engine::Node::setPosition(
        transformToRestrictivePosition(engine::Vec2(size.width * 0.5f - loaded.x, size.height * 0.5f - loaded.y)));
    loadMinZoom();

    if (dictionary->hasKey("offset")) {
        zoomOnPinchOrScroll_ = dictionary->boolForKey("zoomOnPinchOrScroll");
        lockX_ = dictionary->boolForKey("lockX");
        lockY_ = dictionary->boolForKey("lockY");
        importantAreaUnit_ = dictionary->sizeForKey("importantArea");
        smoothMovement_ = dictionary->boolForKey("smoothMovement");
        offsetUnit_ = dictionary->pointForKey("offset");
        // A camera saved without its zoom keeps the world at its own size
        // rather than shrinking it to nothing.
        setZoomValue(dictionary->hasKey("zoomValue") ? dictionary->floatForKey("zoomValue") : 1.0f);
    }
    return true;
}

void LevelCamera::loadMinZoom() {
    minZoom_ = 0.1f;
    const LevelScene* scene = LevelScene::levelSceneOf(this);
    if (!scene || !restrictToGameWorld_) return;
    const engine::Size size = viewSize();
    const engine::Size rect(std::abs(scene->getGameWorldRect().size.width),
                            std::abs(scene->getGameWorldRect().size.height));
    // A view at least as large as the level on both axes keeps the 0.1 set above.
    if (size.width >= rect.width && size.height >= rect.height) return;
    // The smallest zoom that still fills the view; a flat or empty side of
    // the rectangle sets no bound (it would divide by zero).
    float zoom = 0.0f;
    // For a view of 480 by 320 and a level of 960 by 1280, the height asks for 0.25 and the width
    // for 0.5. The larger wins, since at 0.25 the level would be only 240 wide.
    if (rect.height > 0.0f) zoom = size.height / rect.height;
    if (rect.width > 0.0f) zoom = std::max(zoom, size.width / rect.width);
    minZoom_ = zoom;
}

void LevelCamera::setActive(bool active) {
    if (LevelScene* scene = LevelScene::levelSceneOf(this)) {
        const engine::Array* cameras = scene->getChildrenOfType<LevelCamera>();
        for (std::size_t i = 0; i < cameras->count(); ++i) {
            static_cast<LevelCamera*>(cameras->objectAtIndex(i))->resetActiveState();
        }
    }
    // Set after the loop, because the cameras reset there may include this one and the new value
    // could be lost.
    active_ = active;
    setSceneView();
}

engine::Node* LevelCamera::followedNode() {
    engine::Node* node = followedNode_.get();
    // The lookup by id is repeated on each call until it succeeds, so the followed node may be
    // loaded after the camera. The id is then dropped, and a node that later goes away is not
    // searched for again.
    if (node || followedNodeUUID_.empty()) return node;
    const LevelNodeProtocol* world = LevelGetNodeProtocol(gameWorld());
    node = world ? world->getChildNodeWithUUID(followedNodeUUID_) : nullptr;
    if (node) {
        followedNode_.hold(node);
        followedNodeUUID_.clear();
    }
    return followedNode_.get();
}

void LevelCamera::followNode(engine::Node* node) { followedNode_.hold(node); }

void LevelCamera::setPosition(const engine::Vec2& position) {
    if (!active_) {
        engine::Node::setPosition(position);
        return;
    }
    engine::Vec2 restricted = transformToRestrictivePosition(position);
    // On a locked axis the caller's coordinate replaces the restricted one, whatever following, a
    // look-at or the level's rectangle made of it.
    if (lockX_) restricted.x = position.x;
    if (lockY_) restricted.y = position.y;
    engine::Node::setPosition(restricted);
}

float LevelCamera::getZoomValue() const {
    const engine::Node* world = gameWorld();
    return world ? world->getScale() : 1.0f;
}

void LevelCamera::setZoomValue(float zoom) {
    const engine::Vec2 position = transformToRestrictivePosition(getPosition());
    engine::Node* world = gameWorld();
    if (!world) return;
    scaleWorld(*world, zoom);
    placeWorld(*world, position);
}

void LevelCamera::zoomByValueInSeconds(float value, float duration) {
    // The value is added to the world's present scale, even in the middle of another zoom, which
    // this one replaces.
    if (active_) startZoom(getZoomValue() + value, duration);
}

void LevelCamera::zoomToValueInSeconds(float value, float duration) {
    if (active_) startZoom(value, duration);
}

void LevelCamera::startZoom(float target, float duration) {
    zooming_ = true;
    zoomDuration_ = duration;
    zoomStartValue_ = getZoomValue();
    zoomTargetValue_ = std::max(target, minZoom_);
    zoomStartTime_ = LevelUtils::LevelMillisecondNow();
}

void LevelCamera::pinchZoomWithScaleDeltaAndCenter(float delta, const engine::Vec2& center) {
    engine::Node* world = gameWorld();
    if (!world) return;
    const float zoom = std::max(world->getScale() + delta, minZoom_);
    // The world point under the pinch, taken before the scale changes. Rescaling would move it on
    // the screen, and the shift by before - after undoes that: a local x of 100 going from scale 1
    // to 1.5 gives 100 - 150 = -50, so the world moves 50 to the left.
    const engine::Vec2 local = world->convertToNodeSpaceAR(center);
    const engine::Vec2 before = local * world->getScale();
    scaleWorld(*world, zoom);
    const engine::Vec2 after = local * world->getScale();
    setPosition(getPosition() + (before - after));
    performVisit();
}

bool LevelCamera::startLook(float duration) {
    if (lookingAt_) {
        levelLog("Camera is already looking somewhere. Please first reset lookAt by calling resetLookAt");
        return false;
    }
    // The centre point last worked out by transformToRestrictivePosition, before the level's
    // rectangle was applied, so the look sets out from about where the view is.
    lookStartPosition_ = lookPoint_;
    lookStartTime_ = LevelUtils::LevelMillisecondNow();
    lookDuration_ = duration;
    lookingAt_ = true;
    return true;
}

void LevelCamera::lookAtPositionInSeconds(const engine::Vec2& position, float duration) {
    if (startLook(duration)) lookAtPosition_ = position;
}

void LevelCamera::lookAtNodeInSeconds(engine::Node* node, float duration) {
    // No target point is set here; transformToRestrictivePosition reads it from the node.
    if (startLook(duration)) lookAtNode_.hold(node);
}

void LevelCamera::resetLookAtInSeconds(float duration) {
    if (!lookingAt_) {
        levelLog("[ lookAtPosition: inSeconds:] must be used first. Cannot reset camera look.");
        return;
    }
    // The way back starts at the look's target. If that is a node still held, its present place is
    // used instead of the last one stored.
    lookStartPosition_ = lookAtPosition_;
    engine::Node* world = gameWorld();
    if (engine::Node* node = lookAtNode_.get()) {
        if (world) lookStartPosition_ = originInSpaceOf(*node, *world);
        lookAtNode_.hold(nullptr);
    }
    lookStartTime_ = LevelUtils::LevelMillisecondNow();
    lookDuration_ = duration;
    // Stays set during the return, so startLook refuses a new look until the return is complete.
    lookingAt_ = true;
    resettingLookAt_ = true;
}

// Following, looking and returning from a look each replace r in turn, and the level's rectangle
// comes last so that it bounds whichever won. The call does more than compute: it updates
// lookPoint_, and it ends a finished return by clearing the look's state.
engine::Vec2 LevelCamera::transformToRestrictivePosition(const engine::Vec2& v) {
    engine::Vec2 r = v;
    const engine::Size size = viewSize();
    const engine::Vec2 center(size.width * 0.5f, size.height * 0.5f);
    const engine::Node* world = gameWorld();
    const float scale = world ? world->getScale() : 1.0f;

    if (const engine::Node* node = followedNode()) {
        // A direct child of the world already has its position in the world's space; another
        // node's must be converted. At scale 2 in a view 480 wide, a node at x = 100 then gives
        // 240 - 200 = 40 for the world's x.
        engine::Vec2 followed = node->getPosition();
        if (world && node->getParent() != world) followed = originInSpaceOf(*node, *world);
        const engine::Vec2 centred = center - followed * scale;
        if (!lockX_) r.x = centred.x - followOffset_.x;
        if (!lockY_) r.y = centred.y - followOffset_.y;
        r.x += offsetUnit_.x * size.width;
        r.y += offsetUnit_.y * size.height;
    }
    // The world point at the centre of the view that r shows: a look-at
    // starts from it, and its reset returns to it.
    const engine::Vec2 resting = scale != 0.0f ? (center - r) / scale : center - r;
    lookPoint_ = resting;

    const double progress = progressSince(lookStartTime_, lookDuration_);
    const auto lookStep = [&](const engine::Vec2& to) {
        return lookStartPosition_ + (to - lookStartPosition_) * static_cast<float>(progress);
    };
    if (lookingAt_) {
        // Read again on each call, so a moving node is tracked; once the node is gone, its last
        // known point remains the target.
        if (const engine::Node* node = lookAtNode_.get(); node && world) {
            lookAtPosition_ = originInSpaceOf(*node, *world);
        }
        // Progress can pass 1, where the interpolation would overshoot, so a finished look takes
        // the target itself.
        const engine::Vec2 look = progress >= 1.0 ? lookAtPosition_ : lookStep(lookAtPosition_);
        lookPoint_ = look;
        r = center - look * scale;
    }
    // Overrides the look computed just above. The goal is this call's resting point, so the return
    // still arrives when the followed node moves in the meantime.
    if (resettingLookAt_) {
        engine::Vec2 look = lookStep(resting);
        if (progress >= 1.0) {
            look = resting;
            resettingLookAt_ = false;
            lookingAt_ = false;
            lookAtNode_.hold(nullptr);
        }
        lookPoint_ = look;
        r = center - look * scale;
    }
    restrictToGameWorldRect(r, scale);
    return r;
}

void LevelCamera::restrictToGameWorldRect(engine::Vec2& position, float scale) const {
    const LevelScene* scene = LevelScene::levelSceneOf(this);
    if (!scene || !restrictedToGameWorld()) return;
    const engine::Rect level = scene->getGameWorldRect();
    const engine::Rect rect(level.origin.x * scale, level.origin.y * scale, level.size.width * scale,
                            level.size.height * scale);
    if (rect.origin.x == 0.0f && rect.origin.y == 0.0f && rect.size.width == 0.0f && rect.size.height == 0.0f) return;
    const engine::Size size = viewSize();
    // In this order: on a world narrower or lower than the view the later
    // bound wins.
    position.x = std::max(position.x, size.width - (rect.origin.x + rect.size.width));
    position.x = std::min(position.x, -rect.origin.x);
    // Vertically origin.y is the top edge and the height is negative, running down. With origin.y
    // 320, height -640 and a view 320 high at scale 1, y stays between 0 and 320.
    position.y = std::min(position.y, -(rect.origin.y + rect.size.height));
    position.y = std::max(position.y, size.height - rect.origin.y);
}

void LevelCamera::updateLookAhead(const engine::Vec2& followed) {
    const engine::Size size = viewSize();
    // A last position of exactly (0, 0) counts as none yet, and the offset is set at once instead
    // of drifting. An important area 0.5 wide in a view of 480 gives x = -120, which shows the
    // node 120 to the right of the centre.
    if (lastFollowedPosition_ == engine::Vec2()) {
        lastFollowedPosition_ = followed;
        followOffset_ = engine::Vec2(-importantAreaUnit_.width * size.width * 0.5f,
                                     importantAreaUnit_.height * size.height * 0.5f);
    }
    if (followed != lastFollowedPosition_) {
        const engine::Vec2 delta = followed - lastFollowedPosition_;
        // The first movement is compared with itself, so it reverses nothing, though an axis
        // without movement still counts as stopped.
        if (lastFollowedDelta_ == engine::Vec2()) lastFollowedDelta_ = delta;

        if (followAdjustingX_) {
            // Moving the offset along with the node lets the camera gain on it, which opens the
            // view ahead. Once past the target, the offset is set exactly on it and the adjusting
            // ends.
            followOffset_.x = drift(followOffset_.x, delta.x, smoothMovement_);
            if ((followDirection_.x > 0.0f && followOffset_.x < followTarget_.x) ||
                (followDirection_.x <= 0.0f && followOffset_.x > followTarget_.x)) {
                followOffset_.x = followTarget_.x;
                followAdjustingX_ = false;
            }
        }
        // Tested after the drift, so a new target is first approached with the next movement.
        if (reversesOrStops(delta.x, lastFollowedDelta_.x)) {
            followDirection_.x = delta.x < 0.0f ? 1.0f : -1.0f;
            // With an important area 0.5 wide in a view of 480, moving left gives direction 1 and
            // target -120, moving right or stopping -1 and 120.
            followTarget_.x = -importantAreaUnit_.width * size.width * 0.5f * followDirection_.x;
            followAdjustingX_ = true;
        }
        if (followAdjustingY_) {
            followOffset_.y = drift(followOffset_.y, delta.y, smoothMovement_);
            if ((followDirection_.y > 0.0f && followOffset_.y > followTarget_.y) ||
                (followDirection_.y <= 0.0f && followOffset_.y < followTarget_.y)) {
                followOffset_.y = followTarget_.y;
                followAdjustingY_ = false;
            }
        }
        if (reversesOrStops(delta.y, lastFollowedDelta_.y)) {
            // Here the direction has the sign of the movement, unlike on x; as the target's
            // formula has no minus, a downward movement still gets a negative target.
            followDirection_.y = delta.y < 0.0f ? -1.0f : 1.0f;
            followTarget_.y = importantAreaUnit_.height * size.height * 0.5f * followDirection_.y;
            followAdjustingY_ = true;
        }
        lastFollowedDelta_ = delta;
    }
    lastFollowedPosition_ = followed;
}

void LevelCamera::performVisit() {
    if (!active_) return;
    engine::Node* node = followedNode();
    if (node) updateLookAhead(node->getPosition());
    // Runs before the position is worked out, so this visit already shows what the animation
    // changed.
    visitActiveAnimation();
    // The animation may have let the node go (a hook removing it).
    if ((node = followedNode())) setPosition(transformToRestrictivePosition(node->getPosition()));
    setSceneView();
}

void LevelCamera::setSceneView() {
    if (!active_) return;
    const engine::Vec2 position = transformToRestrictivePosition(getPosition());
    engine::Node* world = gameWorld();
    if (!world) return;
    if (zooming_) {
        const double progress = progressSince(zoomStartTime_, zoomDuration_);
        const float target = zoomTargetValue_;
        zoomTargetValue_ = std::max(zoomTargetValue_, minZoom_);
        // Going from 1 to 2 at progress 0.25 gives 1.25. A progress above 1 overshoots here, and
        // the block below then sets the exact target.
        scaleWorld(*world, zoomStartValue_ + (target - zoomStartValue_) * static_cast<float>(progress));
        if (progress >= 1.0) {
            scaleWorld(*world, zoomTargetValue_);
            zooming_ = false;
        }
    }
    placeWorld(*world, position);
}

void LevelCamera::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    performVisit();
    // Without a renderer the camera still moves the world; just the drawing of its own subtree is
    // left out.
    if (renderer) engine::Node::visit(renderer, parentTransform, parentFlags);
    visitedOnce_ = true;
}

engine::Vec2 LevelCamera::originInSpaceOf(const engine::Node& node, const engine::Node& space) {
    // Goes by way of world space, so neither node has to be an ancestor of the other.
    return space.convertToNodeSpaceAR(node.convertToWorldSpaceAR(engine::Vec2()));
}

// A level's extreme values (a zoom or offset beyond a float) would give the
// world a place or scale that nothing below it could recover from.
void LevelCamera::scaleWorld(engine::Node& world, float scale) {
    if (std::isfinite(scale)) world.setScale(scale);
}

void LevelCamera::placeWorld(engine::Node& world, const engine::Vec2& position) {
    // One coordinate that is not finite rejects both, and the world stays where it was.
    if (std::isfinite(position.x) && std::isfinite(position.y)) world.setPosition(position);
}

engine::Node* LevelCamera::gameWorld() const {
    LevelScene* scene = LevelScene::levelSceneOf(this);
    return scene ? scene->getGameWorldNode() : nullptr;
}

engine::Size LevelCamera::viewSize() const {
    const LevelScene* scene = LevelScene::levelSceneOf(this);
    // Without a scene the size is zero, which puts the centre of the view at the origin.
    return scene ? scene->getContentSize() : engine::Size();
}
