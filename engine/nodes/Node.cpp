/*
 * Implements the scene graph: a tree of reference-counted nodes with geometry, colour, enter and
 * exit hooks and a drawing order. A parent retains its children, while a child holds a plain back
 * pointer that is cleared on detaching and when the parent is destroyed. Geometry changes only
 * mark the transform dirty; the matrix is rebuilt when next asked for, and visit() carries it down
 * the tree. Actions, scheduled callbacks and listeners live in the director's managers, keyed by
 * node: onEnter() resumes them, onExit() pauses them, and cleanup() or the destructor removes
 * them.
 */
#include "engine/nodes/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Shared by every parent so a reordered child always sorts after the siblings
// already at its z-order.
unsigned nextOrderOfArrival = 1;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
} // namespace

// Counting restarts at 1 because 0 is the value of a node that was never visited.
void Node::resetEventPriorityIndex() { nextEventPriorityIndex_ = 1; }

Node* Node::create() { return createWith(&Node::init); }

bool Node::init() { return true; }

Node::Node() = default;

Node::~Node() {
    if (userObject_) userObject_->release();
    // A child may outlive its parent when something else retains it, so its back pointer must not
    // dangle. The new version invalidates whatever was derived from the old chain of parents.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->transformVersion_ = nextTransformVersion();
    }
    // Callbacks and actions capture this node; none may outlive it.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    // Passing the child's own name through the naming overload leaves it unchanged.
    addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

// The common end of the addChild() overloads. A child that already has a parent is refused rather
// than moved, so it must be removed from the old parent first. The links, order and inherited
// colours are in place before any enter hook runs, so a hook sees a fully attached node.
void Node::insertChild(Node* child, int localZOrder) {
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    children_.pushBack(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->markTransformDirty();
    // The child is appended at the end of the list; the next visit sorts it into place.
    reorderChildDirty_ = true;
    if (cascadeColorEnabled_) child->updateDisplayedColor(displayedColor_);
    if (cascadeOpacityEnabled_) child->updateDisplayedOpacity(displayedOpacity_);
    // A child added to a running parent has missed the parent's own enter calls, so it catches up
    // here. The second hook waits if the parent's transition is still under way; the parent passes
    // it on later.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit hooks, which may drop the last
    // outside reference.
    child->retain();
    // The exit hooks and the cleanup run while the parent link is still set, so they can still
    // reach the parent and the scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Losing the parent changes the node's world transform although its own matrix stays the same,
    // hence a new version without marking it dirty.
    child->transformVersion_ = nextTransformVersion();
    children_.eraseObject(child);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit hooks may change the child list; work on a retained copy.
    RefVector<Node> leaving = children_;
    for (Node* child : leaving) {
        // An earlier child's exit hook may already have removed this one.
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh arrival number puts the child after siblings of equal z-order, as if it had just
    // been added, even when its z-order does not change.
    child->orderOfArrival_ = nextOrderOfArrival++;
    reorderChildDirty_ = true;
}

void Node::sortChildren() {
    children_.stableSort(isDrawnBefore);
    reorderChildDirty_ = false;
}

bool Node::isDrawnBefore(const Node* a, const Node* b) {
    // For example, children given as (z, arrival) pairs (0, 7), (-1, 9), (0, 5) sort to (-1, 9),
    // (0, 5), (0, 7).
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // The parent has to learn of the change so that it sorts its children again; a detached
        // node just remembers the value for addChild(child).
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // The topmost node decides: the result is null when it is not a Scene, and the node itself
    // when called on a scene.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setUserObject(Ref* object) {
    // Retaining before releasing keeps the object alive when it is the one already held.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- geometry ---------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    // Kept in step here and in setContentSize(), since it depends on both inputs: a 200 by 100
    // node with anchor (0.5, 0.5) gets (100, 50).
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    markTransformDirty();
}

void Node::fillWindow() {
    // The origin sits at the position, while rotation and scale still turn about the centre given
    // by the anchor.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (scaleX == scaleX_) return;
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (scaleY == scaleY_) return;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markTransformDirty();
}

// --- colour and opacity -----------------------------------------------------

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    // White is the neutral factor, used when there is no parent or the parent does not cascade.
    Color3B parentColor = Color3B::WHITE;
    if (parent_ && parent_->cascadeColorEnabled_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

// Multiplies the node's own colour by the one handed down, channel by channel, with 255 standing
// for 1. The products are computed as int, so they do not overflow, and the division rounds down:
// 200 under 100 gives 20000 / 255 = 78. The own colour is kept apart, so repeated updates lose no
// precision.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_.r = static_cast<uint8_t>(realColor_.r * parentColor.r / 255);
    displayedColor_.g = static_cast<uint8_t>(realColor_.g * parentColor.g / 255);
    displayedColor_.b = static_cast<uint8_t>(realColor_.b * parentColor.b / 255);
    if (cascadeColorEnabled_) {
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacityEnabled_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Half-transparent under half-transparent: 128 * 128 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacityEnabled_) {
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColorEnabled_) return;
    cascadeColorEnabled_ = enabled;
    // Turning the cascade off hands down white, which returns the children to their own colours;
    // turning it on applies the current displayed colour at once.
    const Color3B& handed = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(handed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacityEnabled_) return;
    cascadeOpacityEnabled_ = enabled;
    // As with colour, 255 is neutral and gives the children back their own opacity.
    uint8_t handed = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(handed);
}

// --- transforms -------------------------------------------------------------

void Node::updateNodeToParentTransform() const {
    Vec2 origin = position_;
    // Shifting by the anchor cancels its subtraction below. With position (10, 20), anchor (50,
    // 25), no rotation and unit scale, origin becomes (60, 45) and the translation (10, 20).
    if (ignoreAnchorPointForPosition_) origin += anchorPointInPoints_;
    // Build translate * rotate * scale * translate(-anchor) directly:
    // this runs for every moved node every frame.
    float radians = -rotation_ * kRadiansPerDegree;
    // An unrotated node skips the trigonometry and gets exact values. The angle is negated because
    // rotation is clockwise: at 90 degrees c is about 0 and s is -1, so the node's x axis points
    // down.
    float c = rotation_ == 0.0f ? 1.0f : std::cos(radians);
    float s = rotation_ == 0.0f ? 0.0f : std::sin(radians);
    Mat4& t = transform_;
    t = Mat4();
    t.m[0] = c * scaleX_;
    t.m[1] = s * scaleX_;
    t.m[4] = -s * scaleY_;
    t.m[5] = c * scaleY_;
    float ax = anchorPointInPoints_.x, ay = anchorPointInPoints_.y;
    // Chosen so that the anchor, after scale and rotation, lands exactly on origin.
    t.m[12] = origin.x - (t.m[0] * ax + t.m[4] * ay);
    t.m[13] = origin.y - (t.m[1] * ax + t.m[5] * ay);
    // Only this flag is cleared; transformUpdated_ stays set for the next visit.
    transformDirty_ = false;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 result = getNodeToParentTransform();
    // Each ancestor's matrix goes on the left, so a point passes through the node's own transform
    // first and the root's last. This reads current values and does not depend on a visit.
    for (const Node* p = parent_; p; p = p->parent_) result = p->getNodeToParentTransform() * result;
    return result;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With the anchor at (50, 25), the node-space point (60, 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) return {};
    return convertToNodeSpace(touch->getLocation());
}

// Transforms all four corners and takes their extremes, because rotation or a negative scale can
// make any corner the lowest. A 100 by 50 node at the origin with anchor (0, 0), turned by 90
// degrees, gives x = 0, y = -100, width 50, height 100.
Rect Node::getBoundingBox() const {
    const Mat4& t = getNodeToParentTransform();
    const Vec2 corners[4] = {
        t.transformPoint(Vec2(0.0f, 0.0f)),
        t.transformPoint(Vec2(contentSize_.width, 0.0f)),
        t.transformPoint(Vec2(0.0f, contentSize_.height)),
        t.transformPoint(Vec2(contentSize_.width, contentSize_.height)),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- lifecycle --------------------------------------------------------------

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the children enter, so that a child added by a hook is entered by insertChild().
    // The running_ test below then avoids entering a child twice.
    running_ = true;
    // Hooks may add or remove children, so the loop walks a retained copy and checks that each one
    // still belongs here.
    RefVector<Node> entering = children_;
    for (Node* child : entering) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    // Whatever was scheduled or run before entering was registered as paused; this starts it.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so that a child added during the hooks below gets its own call from
    // insertChild().
    transitionFinished_ = true;
    RefVector<Node> entering = children_;
    for (Node* child : entering) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> leaving = children_;
    for (Node* child : leaving) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    transitionFinished_ = false;
    // The node pauses itself before its children exit; its actions and callbacks are kept and
    // continue if it enters again.
    pause();
    running_ = false;
    RefVector<Node> leaving = children_;
    for (Node* child : leaving) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    RefVector<Node> children = children_;
    // Reaches the whole subtree and leaves the parent and child links alone.
    for (Node* child : children) child->cleanup();
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    const uint32_t flags = visitTransform(parentTransform, parentFlags);
    sortAllChildren();
    std::size_t i = 0;
    // The children are sorted by now, so the loop ends at the first z-order of zero or more, and i
    // carries on from there. With z-orders -2, -1, 0, 3 the first two are visited, then the node
    // is drawn, then the other two.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, modelViewTransform_, flags);
    }
    // Taken between the two groups of children to match the drawing order, and also without a
    // renderer, so touch order works headless.
    takeEventPriorityIndex();
    if (renderer) draw(renderer, modelViewTransform_, flags);
    visitChildrenFrom(i, renderer, flags);
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

// --- scheduling -------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // Starts paused on a node that is not running; onEnter() resumes it. The lambda calls the
    // virtual update(), so overrides are reached.
    getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Zero extra repeats means exactly one run, after the delay.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Like callbacks, an action given to a node that is not running waits until the node enters.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Stops the three managers for this node alone; a subtree leaving the scene is held because
// onExit() calls this on each of its nodes.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

} // namespace engine
