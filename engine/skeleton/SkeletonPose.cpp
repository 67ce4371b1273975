/*
 * Computes where each bone of a skeleton stands and which attachment each slot shows at a given
 * time. The constructor starts from the setup pose; apply then overwrites only the local values
 * and slots that a clip has keys for. World transforms are not refreshed by apply, so
 * updateWorldTransforms must follow it before they are used. What a clip does not touch keeps its
 * earlier state until setToSetupPose resets it.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The last key at or before the time; the first one before any key.
template <class Key>
std::size_t keyAt(const std::vector<Key>& keys, float time) {
    // Finds the first key after the time and steps back one. With keys at 0, 1, 1 and 2, time 1
    // gives index 3 and so key 2, the later of the equal pair. The list must not be empty.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    return after == keys.begin() ? 0 : std::size_t(after - keys.begin()) - 1;
}

// The turn from one angle to the other by the shorter way, between -180 and 180. From 350 to 10
// the remainder is -340, which becomes 20. Whole turns vanish: 0 to 360 gives 0.
float shortTurn(float from, float to) {
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}

// The timeline's value at the time: the key's, or on toward the next one.
void valueAt(const SkeletonBoneTimeline& timeline, float time, float& a, float& b) {
    const std::vector<SkeletonBoneKey>& keys = timeline.keys;
    const std::size_t i = keyAt(keys, time);
    const SkeletonBoneKey& key = keys[i];
    a = key.a;
    b = key.b;
    // The value is held after the last key, on a stepped key and before the first key.
    if (i + 1 >= keys.size() || key.curve == SkeletonCurve::STEPPED || time <= key.time) return;
    const SkeletonBoneKey& next = keys[i + 1];
    // The next key lies strictly after the time, so the divisor is above zero even when keys share
    // a time.
    const float t = (time - key.time) / (next.time - key.time);
    const bool angle = timeline.property == SkeletonBoneTimeline::Property::ROTATE;
    a += (angle ? shortTurn(key.a, next.a) : next.a - key.a) * t;
    b += (next.b - key.b) * t;
}

} // namespace

// Scales first, then turns, then moves. A point goes to (a * x + b * y + tx, c * x + d * y + ty).
SkeletonTransform SkeletonTransform::of(float x, float y, float rotation, float scaleX, float scaleY) {
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    SkeletonTransform t;
    t.a = cosine * scaleX;
    t.b = -sine * scaleY;
    t.c = sine * scaleX;
    t.d = cosine * scaleY;
    t.tx = x;
    t.ty = y;
    return t;
}

// The result applies inner first and this transform second, so the parent stands on the left.
SkeletonTransform SkeletonTransform::times(const SkeletonTransform& inner) const {
    SkeletonTransform t;
    t.a = a * inner.a + b * inner.c;
    t.b = a * inner.b + b * inner.d;
    t.c = c * inner.a + d * inner.c;
    t.d = c * inner.b + d * inner.d;
    t.tx = a * inner.tx + b * inner.ty + tx;
    t.ty = c * inner.tx + d * inner.ty + ty;
    return t;
}

// The data must not be null, as the sizes are read from it at once.
SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones.size()), slotAttachments_(data_->slots.size(), -1) {
    setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonBoneData& setup = data_->bones[i];
        Bone& bone = bones_[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
    for (std::size_t i = 0; i < slotAttachments_.size(); ++i) slotAttachments_[i] = data_->slots[i].setupAttachment;
    updateWorldTransforms();
}

// The clip must belong to this pose's data, because its indices are used unchecked.
void SkeletonPose::apply(const SkeletonClip& clip, float time) {
    for (const SkeletonBoneTimeline& timeline : clip.boneTimelines) {
        if (timeline.keys.empty()) continue;
        const SkeletonBoneData& setup = data_->bones[std::size_t(timeline.bone)];
        Bone& bone = bones_[std::size_t(timeline.bone)];
        float a = 0.0f, b = 0.0f;
        valueAt(timeline, time, a, b);
        switch (timeline.property) {
        // Built on the setup value, not the current one, so repeated calls do not add up.
        case SkeletonBoneTimeline::Property::ROTATE: bone.rotation = setup.rotation + a; break;
        case SkeletonBoneTimeline::Property::TRANSLATE:
            bone.x = setup.x + a;
            bone.y = setup.y + b;
            break;
        case SkeletonBoneTimeline::Property::SCALE:
            bone.scaleX = setup.scaleX * a;
            bone.scaleY = setup.scaleY * b;
            break;
        }
    }
    for (const SkeletonSlotTimeline& timeline : clip.slotTimelines) {
        if (timeline.keys.empty()) continue;
        slotAttachments_[std::size_t(timeline.slot)] = timeline.keys[keyAt(timeline.keys, time)].attachment;
    }
}

void SkeletonPose::updateWorldTransforms() {
    // Moves the box's corner to (0, 0): with bounds starting at x = -100, a root at 0 lands at
    // 100.
    SkeletonTransform origin;
    origin.tx = -data_->bounds.origin.x;
    origin.ty = -data_->bounds.origin.y;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        const int parent = data_->bones[i].parent;
        // Parents come first in the list, so this world transform is already up to date.
        const SkeletonTransform& base = parent < 0 ? origin : bones_[std::size_t(parent)].world;
        bone.world = base.times(SkeletonTransform::of(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY));
    }
}

} // namespace engine
