#pragma once

// The skeletal-animation stand-in: a node that draws a skeleton of bones and
// picture regions and plays named animations on tracks.
//
// What it does:
// - Reads this engine's own skeleton format, a JSON document (described in
//   SkeletonJson.h), with its pictures from a sprite-sheet property list of
//   the frame cache's kind and the one texture that sheet names.
// - Bones in a tree (place, turn, scale, length), slots in draw order each
//   showing one region attachment or none, a slot colour.
// - Named animations with a duration and keyed rotate, translate and scale
//   per bone and shown attachment (visibility) per slot; keys linear or
//   stepped.
// - Tracks: set an animation (looping or not), queue one behind it with a
//   delay, clear one track or all; a time scale; an end listener told the
//   track number whenever an entry leaves its track, above all when a
//   non-looping animation has played to its end (its last pose stays).
// - Draws every shown attachment as one textured quad, all of a skeleton in
//   one quad command, tinted by the slot colour and the node's displayed
//   colour and opacity.
//
// What it does not do: meshes and weighted vertices, IK, path and transform
// constraints, skins (one set of attachments per slot), events keyed in an
// animation, draw-order and colour timelines, bezier curves between keys,
// crossfading between entries (a new entry takes over at once), shear,
// inherited-transform switches, several atlas pages, culling (a skeleton is
// always drawn), and the Spine file formats themselves.

#include "engine/nodes/Node.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonPose.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A skeleton on screen. Its content size is the skeleton's box; the box's
// corner sits on the node's origin. It advances its tracks in its scheduled
// update while it runs; update(0) applies the tracks without moving time
// (to show a first pose at once).
class SkeletonAnimation : public Node {
public:
    // Told the track number of each entry that ends. Called on the engine
    // thread after the pose is updated; it may change the tracks or remove
    // the node.
    using EndListener = std::function<void(int trackIndex)>;

    // Null, with a log line, when the skeleton or its sheet cannot be used.
    static SkeletonAnimation* createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                             float scale = 1.0f);
    // Shares data already read; null for null data.
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);

    virtual bool initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale);
    virtual bool initWithData(std::shared_ptr<const SkeletonData> data);

    // --- tracks (see SkeletonAnimationState) ------------------------------------
    SkeletonTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    SkeletonTrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.0f);
    SkeletonTrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTrack(int trackIndex = 0);
    void clearTracks();
    void setEndListener(EndListener listener) { endListener_ = std::move(listener); }
    // 1 plays at the engine's pace; 0 (or anything not positive) holds.
    void setTimeScale(float scale) { state_->setTimeScale(scale); }
    float getTimeScale() const { return state_->getTimeScale(); }

    // --- pose -------------------------------------------------------------------
    // Back to the setup pose (bones and shown attachments); the tracks stay.
    void setToSetupPose();
    const SkeletonPose& getPose() const { return *pose_; }
    const SkeletonData& getData() const { return pose_->data(); }
    // Where a bone's origin is in the node's space; (0, 0) for an unknown name.
    Vec2 getBonePosition(const std::string& boneName) const;

    // --- node overrides ---------------------------------------------------------
    void update(float dt) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    SkeletonAnimation() = default;

private:
    void posed();
    void dispatchEnds();
    void rebuildQuads();

    std::unique_ptr<SkeletonPose> pose_;
    std::unique_ptr<SkeletonAnimationState> state_;
    EndListener endListener_;
    bool dispatching_ = false;
    bool quadsDirty_ = true;
    std::vector<V3F_C4B_T2F_Quad> quads_;
    QuadCommand command_;
};

} // namespace engine
