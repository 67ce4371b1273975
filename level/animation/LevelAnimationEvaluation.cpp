// Applying a time of an animation to its node and the node's descendants:
// the key frames that bracket the time and each property kind's blend.
#include "level/animation/LevelAnimation.h"

#include "level/LevelNodeProtocol.h"
#include "level/LevelScene.h"
#include "level/LevelSprite.h"
#include "level/animation/LevelAnimationPropertyKinds.h"
#include "level/animation/LevelBone.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include <algorithm>
#include <cmath>

namespace {

// The key frames around a time, with the blend factor between them in
// double (positions, bones) and single precision (the other kinds).
struct FramePair {
    FramePair(LevelFrame* beginFrame, LevelFrame* endFrame, double doubleFactor, float floatFactor)
        : begin(beginFrame), end(endFrame), factorDouble(doubleFactor), factorFloat(floatFactor) {}
    LevelFrame* begin;
    // Null when begin is the last key; both factors are then 0 and the apply functions hold
    // begin's values.
    LevelFrame* end;
    double factorDouble;
    float factorFloat;
};

template <class Frame>
Frame& beginOf(const FramePair& pair) {
    // The cast is unchecked: the property's kind picks the apply function, so a property must hold
    // only key frames of the type that belongs to its kind.
    return static_cast<Frame&>(*pair.begin);
}

template <class Frame>
const Frame* endOf(const FramePair& pair) {
    return static_cast<const Frame*>(pair.end);
}

// The shortest turn from one angle to another, in [-180, 180).
float shortestTurn(float from, float to) {
    // fmod keeps the sign of its dividend, so the inner one bounds the difference to (-360, 360)
    // and adding 540 makes it positive. From 350 to 10: -340, then 200, then a turn of 20. From 10
    // to 350: 340, then 880, then 160, then -20. An exact half turn comes out as -180.
    return std::fmod(std::fmod(to - from, 360.0f) + 540.0f, 360.0f) - 180.0f;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float blendedAngle(float begin, float end, float factor) { return begin + factor * shortestTurn(begin, end); }

// A key-frame point (file axes, y down) blended in double precision, with y
// turned up.
engine::Vec2 blendedFramePoint(const engine::Vec2& begin, const engine::Vec2* end, double factor) {
    const engine::Vec2 to = end ? *end : begin;
    const double x = begin.x + (static_cast<double>(to.x) - begin.x) * factor;
    const double y = begin.y + (static_cast<double>(to.y) - begin.y) * factor;
    // y is negated after the blend: from 100 to 200 at a factor of 0.25 it is 125 in the file's
    // axes and -125 here.
    return {static_cast<float>(x), static_cast<float>(-y)};
}

// Tells whether children of this parent are placed from the top left of the design area, as
// convertFramePosition does for them, instead of from the parent's centre. The caller has already
// ruled out a null parent.
bool placesOnDesignArea(const engine::Node* parent, const LevelScene* scene) {
    if (parent == scene) return true;
    const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(parent);
    return protocol && (protocol->isGameWorldNode() || protocol->isUINode() || protocol->isBackUINode());
}

// A key-frame position (y already turned up) in the node's parent space.
engine::Vec2 convertFramePosition(const engine::Vec2& point, const engine::Node& node, const LevelScene* scene) {
    const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(&node);
    if (protocol && protocol->isCamera()) {
        const engine::Size size = scene ? scene->getContentSize() : engine::Size();
        // The camera's position is mirrored in both axes around half the scene size. In a scene of
        // 800 by 600, a file point (100, 50) arrives as (100, -50) and gives (300, -250).
        return {size.width * 0.5f - point.x, -size.height * 0.5f - point.y};
    }
    const engine::Node* parent = node.getParent();
    if (!parent || placesOnDesignArea(parent, scene)) {
        engine::Vec2 position = point;
        if (scene) position += scene->getDesignOffset();
        // Adding the design height moves the origin from the bottom edge to the top one: file y
        // 100 arrives as -100 and, with a height of 640, lands at 540 plus the offset. A node
        // without a parent gets the offset alone.
        if (parent && scene) position.y += scene->getDesignResolutionSize().height;
        return position;
    }
    const engine::Size parentSize = parent->getContentSize();
    // Under any other parent the point counts from the middle of its content: file point (10, 20)
    // in a parent of 200 by 100 becomes (110, 30).
    return {point.x + parentSize.width * 0.5f, point.y + parentSize.height * 0.5f};
}

void applyPosition(engine::Node& node, const std::string& uuid, const FramePair& pair, const LevelScene* scene) {
    const auto* end = endOf<LevelPositionFrame>(pair);
    // Kept in a local because blendedFramePoint takes a pointer to it, which is passed only when
    // there is a second key.
    const engine::Vec2 endPoint = end ? end->positionForUUID(uuid) : engine::Vec2();
    const engine::Vec2 point = blendedFramePoint(beginOf<LevelPositionFrame>(pair).positionForUUID(uuid),
                                                 end ? &endPoint : nullptr, pair.factorDouble);
    node.setPosition(convertFramePosition(point, node, scene));
}

void applyRotation(engine::Node& node, const std::string& uuid, const FramePair& pair, const LevelScene*) {
    const float begin = beginOf<LevelRotationFrame>(pair).rotationForUUID(uuid);
    const auto* end = endOf<LevelRotationFrame>(pair);
    node.setRotation(end ? blendedAngle(begin, end->rotationForUUID(uuid), pair.factorFloat) : begin);
}

void applyScale(engine::Node& node, const std::string& uuid, const FramePair& pair, const LevelScene*) {
    const engine::Size begin = beginOf<LevelScaleFrame>(pair).scaleForUUID(uuid);
    const auto* endFrame = endOf<LevelScaleFrame>(pair);
    const engine::Size end = endFrame ? endFrame->scaleForUUID(uuid) : begin;
    // Width holds the x scale and height the y scale, and each is blended on its own: 1 to 2 at a
    // factor of 0.5 gives 1.5.
    node.setScaleX(begin.width + (end.width - begin.width) * pair.factorFloat);
    node.setScaleY(begin.height + (end.height - begin.height) * pair.factorFloat);
}

void applyOpacity(engine::Node& node, const std::string& uuid, const FramePair& pair, const LevelScene*) {
    const float begin = beginOf<LevelOpacityFrame>(pair).opacityForUUID(uuid);
    const auto* endFrame = endOf<LevelOpacityFrame>(pair);
    const float end = endFrame ? endFrame->opacityForUUID(uuid) : begin;
    // The blend runs on the key frames' own values and is converted for the node only at the end.
    node.setOpacity(levelOpacityFromAlpha(begin + (end - begin) * pair.factorFloat));
}

using ApplyToNode = void (*)(engine::Node& node, const std::string& uuid, const FramePair& pair,
                             const LevelScene* scene);

// Every level-node descendant, each before its own children, that has no
// subproperty of its own; the walk goes down through level nodes only.
void applyToDescendants(const engine::Node& node, const LevelAnimationProperty& property, ApplyToNode apply,
                        const FramePair& pair, const LevelScene* scene) {
    for (engine::Node* child : node.getChildren()) {
        const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(child);
        if (!protocol) continue;
        const std::string uuid = protocol->getUuid();
        // A descendant with its own subproperty is skipped, even if that one has no key yet,
        // because animateNodeToTime has applied it just before and this value would overwrite it.
        // Its children are still visited.
        if (!property.subpropertyForUUID(uuid)) apply(*child, uuid, pair, scene);
        applyToDescendants(*child, property, apply, pair, scene);
    }
}

// A sprite-frame key shows its frame on a visible sprite: at once while the
// animation is not playing, else once per pass.
void applySpriteFrame(engine::Node& node, const FramePair& pair, bool animating) {
    auto* sprite = dynamic_cast<LevelSprite*>(&node);
    // Leaving before the flag is set keeps the key pending, so a sprite that becomes visible while
    // this key is still current shows the frame then.
    if (!sprite || !sprite->isVisible()) return;
    LevelSpriteFrame& frame = beginOf<LevelSpriteFrame>(pair);
    if (animating) {
        // Later updates within the same key leave the sprite alone, so a frame set by other code
        // in between stays until the next key or until the one-shot flags are cleared.
        if (frame.wasShot()) return;
        frame.setWasShot(true);
    }
    sprite->setSpriteFrame(frame.spriteFrameName());
}

// A bone turned (and unless rigid or told otherwise, moved) to its pose
// between the two frames' entries of that name; both frames must pose it when
// there are two.
void poseBone(LevelBone& bone, const std::string& entryName, const FramePair& pair, bool movesPosition,
              const LevelScene* scene) {
    const LevelBoneFrameInfo* begin = beginOf<LevelBoneFrame>(pair).boneFrameInfoForBoneNamed(entryName);
    const auto* endFrame = endOf<LevelBoneFrame>(pair);
    const LevelBoneFrameInfo* end = endFrame ? endFrame->boneFrameInfoForBoneNamed(entryName) : nullptr;
    // A bone missing from either key keeps its present pose; it is not blended towards a default.
    if (!begin || (endFrame && !end)) return;
    // Bones use the double factor for position and its narrowed value for rotation, unlike plain
    // rotation keys, which take the single-precision factor.
    const float factor = static_cast<float>(pair.factorDouble);
    bone.setRotation(end ? blendedAngle(begin->rotation(), end->rotation(), factor) : begin->rotation());
    if (!movesPosition) return;
    const engine::Vec2 endPoint = end ? end->position() : engine::Vec2();
    const engine::Vec2 point = blendedFramePoint(begin->position(), end ? &endPoint : nullptr, pair.factorDouble);
    bone.setPosition(convertFramePosition(point, bone, scene));
}

void animateRootBones(engine::Node& node, const FramePair& pair, const LevelScene* scene) {
    auto* root = dynamic_cast<LevelBone*>(&node);
    if (!root || !root->isRoot()) return;
    // The root is looked up under the fixed kRootBoneName, not its own name, and is moved whatever
    // its rigid flag says. The other bones are matched by name, and rigid ones are only turned.
    poseBone(*root, LevelBoneFrame::kRootBoneName, pair, true, scene);
    engine::Array* bones = root->getChildrenOfType<LevelBone>();
    for (engine::Ref* object : *bones) {
        auto& bone = static_cast<LevelBone&>(*object);
        poseBone(bone, bone.getName(), pair, !bone.getIsRigid(), scene);
    }
}

} // namespace

void LevelAnimation::animateNodeToTime(float time) {
    if (didFinishAllRepetitions() || !node_) return;
    // Only the upper end is clamped: with a total of 2 s, a time of 2.01 poses 2.0, so the last
    // pose is shown before setCurrentTime ends the pass. A negative time passes through and finds
    // no key unless one has a negative frame number.
    time = std::min(time, totalTime());
    const LevelScene* levelScene = scene();
    // Where two properties write the same value of a node, the one earlier in properties_ is
    // applied later and wins.
    for (auto property = properties_.rbegin(); property != properties_.rend(); ++property) {
        if ((*property)->hasSubproperties()) {
            for (LevelAnimationProperty* subproperty : (*property)->allSubproperties())
                updateNodeWithAnimationProperty(*subproperty, time, levelScene);
        }
        updateNodeWithAnimationProperty(**property, time, levelScene);
    }
}

void LevelAnimation::updateNodeWithAnimationProperty(LevelAnimationProperty& property, float time,
                                                     const LevelScene* scene) {
    using Kind = LevelAnimationPropertyKind;
    const Kind kind = property.kind();
    if (kind == Kind::None) return;
    LevelFrame* begin = nullptr;
    LevelFrame* end = nullptr;
    // The keys must be in ascending frame order, since the search stops at the first one later
    // than the time, and addKeyFrame does not sort. With keys at frames 0, 10 and 20 and 10 frames
    // per second, time 1.5 finds 10 and 20 with a factor of 0.5, while time 1.0 already begins at
    // 10. Of several keys on one frame, the last becomes begin.
    for (const engine::RefPtr<LevelFrame>& frame : property.keyFrames()) {
        if (frameTime(*frame) > time) {
            end = frame.get();
            break;
        }
        begin = frame.get();
    }
    // Before the first key nothing is applied, and the node keeps the values it has.
    if (!begin) return;
    // begin <= time < end, so the two frame times differ.
    double doubleFactor = 0.0;
    float floatFactor = 0.0f;
    if (end) {
        // Worked out anew in double from the frame numbers, because frameDuration has already been
        // rounded to float.
        const double doubleDuration = 1.0 / static_cast<double>(framesPerSecond_);
        const double beginTime = begin->frameNumber() * doubleDuration;
        doubleFactor = (time - beginTime) / (end->frameNumber() * doubleDuration - beginTime);
        floatFactor = (time - frameTime(*begin)) / (frameTime(*end) - frameTime(*begin));
    }
    const FramePair pair(begin, end, doubleFactor, floatFactor);

    // A subproperty drives its own descendant; a top-level property has no such node and drives
    // the animation's.
    engine::Node* node = property.subpropertyNode() ? dynamic_cast<engine::Node*>(property.subpropertyNode())
                                                    : ownerNode_;
    const LevelNodeProtocol* levelNode = LevelNodeProtocol::LevelGetNodeProtocol(node);
    // The plain kinds look up their values by the node's uuid, which only a level node can supply.
    if (!levelNode) return;

    // The children kinds also pass the property, so that the walk can tell which descendants have
    // a subproperty. There is no default case, which lets a compiler warn when a new kind is left
    // out.
    switch (kind) {
    case Kind::ChildrenPositions: return applyToDescendants(*node, property, &applyPosition, pair, scene);
    case Kind::Position: return applyPosition(*node, levelNode->getUuid(), pair, scene);
    case Kind::RootBone: return animateRootBones(*node, pair, scene);
    case Kind::ChildrenRotations: return applyToDescendants(*node, property, &applyRotation, pair, scene);
    case Kind::Rotation: return applyRotation(*node, levelNode->getUuid(), pair, scene);
    case Kind::ChildrenScales: return applyToDescendants(*node, property, &applyScale, pair, scene);
    case Kind::Scale: return applyScale(*node, levelNode->getUuid(), pair, scene);
    case Kind::ChildrenOpacities: return applyToDescendants(*node, property, &applyOpacity, pair, scene);
    case Kind::Opacity: return applyOpacity(*node, levelNode->getUuid(), pair, scene);
    case Kind::SpriteFrame: return applySpriteFrame(*node, pair, animating_);
    case Kind::None: return;
    }
}
