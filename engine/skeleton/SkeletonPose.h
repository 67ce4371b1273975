#pragma once

#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <vector>

namespace engine {

// An affine map of the plane: (x', y') = (a x + b y + tx, c x + d y + ty).
struct SkeletonTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    // Place, turn (degrees counterclockwise), then scale.
    static SkeletonTransform of(float x, float y, float rotation, float scaleX, float scaleY);
    Vec2 apply(const Vec2& p) const { return Vec2(a * p.x + b * p.y + tx, c * p.x + d * p.y + ty); }
    // This map after `inner`: first inner, then this one.
    SkeletonTransform times(const SkeletonTransform& inner) const;
};

// One skeleton's changing state: each bone's local values and its map to the
// node's space, and each slot's shown attachment. Starts in the setup pose.
// Applying a clip writes only what the clip keys, so whatever it leaves alone
// keeps the value it had: a pose holds after its animation ends.
class SkeletonPose {
public:
    struct Bone {
        float x = 0.0f, y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f, scaleY = 1.0f;
        SkeletonTransform world;
    };

    explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    void setToSetupPose();
    // The clip at a time in seconds: before the first key of a timeline its
    // first key holds, after the last its last; linear keys blend toward the
    // next (angles the short way round), stepped ones hold until it.
    void apply(const SkeletonClip& clip, float time);
    // Maps every bone to the node's space from its local values.
    void updateWorldTransforms();

    const std::vector<Bone>& bones() const { return bones_; }
    Bone& bone(int index) { return bones_[std::size_t(index)]; }
    int slotAttachment(int slot) const { return slotAttachments_[std::size_t(slot)]; }
    void setSlotAttachment(int slot, int attachment) { slotAttachments_[std::size_t(slot)] = attachment; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<int> slotAttachments_;
};

} // namespace engine
