// Any bytes as a skeleton file over a small sheet of three regions. A file
// is refused with a reason, or read into data whose every index points into
// its lists, whose keys come in time order and whose numbers are finite;
// every clip of it then plays, looping and once, on a pose of its own, and
// every slot keeps showing one of its own attachments or none.

#include "fuzz/FuzzCheck.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/sprites/SpriteFrame.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Twelve steps of a quarter second carry a clip through 3 seconds: one lasting 1 second reaches
// its end at the fourth step, and the remaining eight run past it.
constexpr float kStep = 0.25f;
constexpr int kSteps = 12;

// Built on the first call and kept for the life of the process, so every input shares one texture
// and the attachments' regions stay valid between inputs.
const engine::SpriteFrameMap& regions() {
    static const engine::SpriteFrameMap sheet = [] {
        // Four bytes a pixel, 64 * 64 * 4 = 16384 in all.
        const std::vector<uint8_t> pixels(64 * 64 * 4, 255);
        engine::RefPtr<engine::Image> image(new engine::Image());
        // The new object starts with a reference of its own; giving it up leaves the RefPtr as the
        // only owner. The texture below is handled the same way.
        image->release();
        FUZZ_CHECK(image->initWithRawData(pixels.data(), 64, 64, true));
        engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
        texture->release();
        FUZZ_CHECK(texture->initWithImage(image.get()));
        engine::SpriteFrameMap made;
        made["arm-open.png"] = engine::SpriteFrame::createWithTexture(texture.get(), engine::Rect(0, 0, 32, 16));
        made["arm-closed.png"] = engine::SpriteFrame::createWithTexture(texture.get(), engine::Rect(32, 0, 32, 16));
        // The two arms fill the top 16 rows side by side; this one starts below them and ends at
        // row 64, the sheet's last.
        made["head"] = engine::SpriteFrame::createWithTexture(texture.get(), engine::Rect(0, 16, 48, 48));
        return made;
    }();
    return sheet;
}

bool finite(float value) { return std::isfinite(value); }

// Checks the lists in order of dependence: bones first, then the slots that index them, then the
// clips that index both.
void checkData(const engine::SkeletonData& data) {
    FUZZ_CHECK(!data.bones.empty());
    for (std::size_t index = 0; index < data.bones.size(); ++index) {
        const engine::SkeletonBoneData& bone = data.bones[index];
        // A parent stands before its children, so bone 0 can only have -1, no parent, and no chain
        // of parents can loop.
        FUZZ_CHECK(bone.parent >= -1 && bone.parent < static_cast<int>(index));
        FUZZ_CHECK(finite(bone.x) && finite(bone.y) && finite(bone.rotation) && finite(bone.length));
        FUZZ_CHECK(finite(bone.scaleX) && finite(bone.scaleY));
    }
    for (const engine::SkeletonSlotData& slot : data.slots) {
        FUZZ_CHECK(slot.bone >= 0 && slot.bone < static_cast<int>(data.bones.size()));
        // -1 means nothing shown, the only value that passes for a slot without attachments.
        FUZZ_CHECK(slot.setupAttachment >= -1 && slot.setupAttachment < static_cast<int>(slot.attachments.size()));
        for (const engine::SkeletonRegionAttachment& attachment : slot.attachments) {
            FUZZ_CHECK(attachment.region != nullptr);
            FUZZ_CHECK(finite(attachment.width) && finite(attachment.height) && finite(attachment.x) &&
                       finite(attachment.y));
        }
    }
    for (const engine::SkeletonClip& clip : data.clips) {
        FUZZ_CHECK(finite(clip.duration) && clip.duration >= 0.0f);
        for (const engine::SkeletonBoneTimeline& timeline : clip.boneTimelines) {
            FUZZ_CHECK(timeline.bone >= 0 && timeline.bone < static_cast<int>(data.bones.size()));
            FUZZ_CHECK(!timeline.keys.empty());
            for (std::size_t key = 0; key < timeline.keys.size(); ++key) {
                const engine::SkeletonBoneKey& at = timeline.keys[key];
                FUZZ_CHECK(finite(at.time) && finite(at.a) && finite(at.b));
                // Equal times are allowed; only a step back in time fails.
                FUZZ_CHECK(key == 0 || timeline.keys[key - 1].time <= at.time);
            }
        }
        for (const engine::SkeletonSlotTimeline& timeline : clip.slotTimelines) {
            FUZZ_CHECK(timeline.slot >= 0 && timeline.slot < static_cast<int>(data.slots.size()));
            // Keys index the attachments of their own slot, not a list shared by all, so the bound
            // is taken anew for each timeline. The slot's range is checked first because it is
            // used as an index here.
            const int attachments = static_cast<int>(data.slots[std::size_t(timeline.slot)].attachments.size());
            for (std::size_t key = 0; key < timeline.keys.size(); ++key) {
                FUZZ_CHECK(timeline.keys[key].attachment >= -1 && timeline.keys[key].attachment < attachments);
                FUZZ_CHECK(key == 0 || timeline.keys[key - 1].time <= timeline.keys[key].time);
            }
        }
    }
}

void checkPose(const engine::SkeletonPose& pose) {
    const engine::SkeletonData& data = pose.data();
    FUZZ_CHECK(pose.bones().size() == data.bones.size());
    for (std::size_t slot = 0; slot < data.slots.size(); ++slot) {
        const int shown = pose.slotAttachment(static_cast<int>(slot));
        FUZZ_CHECK(shown >= -1 && shown < static_cast<int>(data.slots[slot].attachments.size()));
    }
}

// The pose and state are new for each call, so no clip starts from what an earlier one left
// behind.
void play(const std::shared_ptr<const engine::SkeletonData>& data, const engine::SkeletonClip& clip, bool loop) {
    engine::SkeletonPose pose(data);
    engine::SkeletonAnimationState state(data);
    FUZZ_CHECK(state.setAnimation(0, clip.name, loop) != nullptr);
    for (int step = 0; step < kSteps; ++step) {
        state.update(kStep, pose);
        // Runs after the state has moved the pose, so the world transforms are worked out from
        // this step's values.
        pose.updateWorldTransforms();
        checkPose(pose);
    }
    (void)state.takeEndedTracks();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::shared_ptr<const engine::SkeletonData> skeleton =
        engine::readSkeletonData(file, regions(), 1.0f, &error);
    // A refusal is a normal outcome, but it must carry a reason; a file that was read must leave
    // the error empty.
    if (!skeleton) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(error.empty());
    checkData(*skeleton);
    // The untouched setup pose is checked before any clip, which also covers skeletons that have
    // no clips.
    engine::SkeletonPose setup(skeleton);
    setup.updateWorldTransforms();
    checkPose(setup);
    for (const engine::SkeletonClip& clip : skeleton->clips) {
        for (bool loop : {true, false}) play(skeleton, clip, loop);
    }
    return 0;
}
