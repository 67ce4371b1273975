#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// The setup pose of a bone: its place, turn (degrees counterclockwise) and
// scale relative to its parent; the root bones are relative to the
// skeleton's origin. The length only describes the bone.
struct SkeletonBoneData {
    std::string name;
    int parent = -1;
    float length = 0.0f;
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
};

// A picture fixed to a slot's bone: a region of the sheet drawn as a
// rectangle of width by height centred on (x, y) of the bone's space, turned
// and scaled there.
struct SkeletonRegionAttachment {
    std::string name;
    RefPtr<SpriteFrame> region;
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float width = 0.0f, height = 0.0f;
};

// A place in the draw order, on a bone, showing at most one of its
// attachments at a time; -1 shows none.
struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    Color4B color;
    int setupAttachment = -1;
    std::vector<SkeletonRegionAttachment> attachments;

    // -1 when the slot has no attachment of that name.
    int findAttachment(const std::string& attachmentName) const;
};

// How the value between a key and the next one is found.
enum class SkeletonCurve { LINEAR, STEPPED };

// One key of a bone timeline: the angle in a (rotate), or x and y in a and b
// (translate, scale).
struct SkeletonBoneKey {
    float time = 0.0f;
    float a = 0.0f, b = 0.0f;
    SkeletonCurve curve = SkeletonCurve::LINEAR;

    SkeletonBoneKey() = default;
    SkeletonBoneKey(float time_, float a_, float b_, SkeletonCurve curve_) : time(time_), a(a_), b(b_), curve(curve_) {}
};

// Keys of one property of one bone, in time order. Rotations and
// translations are added to the setup pose, scales multiply it.
struct SkeletonBoneTimeline {
    enum class Property { ROTATE, TRANSLATE, SCALE };

    int bone = 0;
    Property property = Property::ROTATE;
    std::vector<SkeletonBoneKey> keys;
};

// Which attachment a slot shows from a key on (-1: none, the slot is hidden).
struct SkeletonSlotKey {
    float time = 0.0f;
    int attachment = -1;

    SkeletonSlotKey() = default;
    SkeletonSlotKey(float time_, int attachment_) : time(time_), attachment(attachment_) {}
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<SkeletonSlotKey> keys;
};

// A named animation: its length and its keys.
struct SkeletonClip {
    std::string name;
    float duration = 0.0f;
    std::vector<SkeletonBoneTimeline> boneTimelines;
    std::vector<SkeletonSlotTimeline> slotTimelines;
};

// Everything a skeleton file holds, shared by every node made from it and
// never changed once read. Bones come parents first; slots in draw order.
struct SkeletonData {
    // The skeleton's box in its own space: its origin lands on the node's
    // origin and its size is the node's content size.
    Rect bounds;
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::vector<SkeletonClip> clips;
    // The sheet's texture, which every region shares; null when the
    // skeleton has no attachment.
    RefPtr<Texture2D> texture;

    // Null when there is no clip of that name.
    const SkeletonClip* findClip(const std::string& name) const;
    // -1 when there is none of that name.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
};

} // namespace engine
