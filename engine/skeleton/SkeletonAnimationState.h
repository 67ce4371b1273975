#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {

class SkeletonPose;

// One clip set or queued on a track.
class SkeletonTrackEntry {
public:
    SkeletonTrackEntry(const SkeletonClip& clip, bool loop, float delay) : clip_(&clip), loop_(loop), delay_(delay) {}

    const SkeletonClip& getClip() const { return *clip_; }
    const std::string& getAnimationName() const { return clip_->name; }
    float getDuration() const { return clip_->duration; }
    bool isLooping() const { return loop_; }
    // Seconds played since the entry started on its track.
    float getTime() const { return float(time_); }

private:
    friend class SkeletonAnimationState;

    // Where the clip stands: wrapped for a loop, held at the end otherwise.
    float clipTime() const;

    const SkeletonClip* clip_;
    bool loop_;
    // For a queued entry: seconds after its predecessor's start.
    float delay_;
    double time_ = 0.0;
};

// Tracks of clips over one skeleton. Each track plays one entry, with more
// queued behind it; tracks apply in index order, a higher one writing over
// what a lower one keys. There is no blending between entries: a new one
// takes over at once.
//
// Ends: an entry ends when it leaves its track: replaced by a set, taken
// over by the next queued entry, cleared, or, for a non-looping entry with
// nothing queued, when an update that moves time brings it to its duration
// (after its last pose is applied; the pose then holds). Ends are queued as
// track numbers and handed out by takeEndedTracks(), so a listener may change
// the tracks freely.
class SkeletonAnimationState {
public:
    static constexpr int MAX_TRACKS = 16;

    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

    // Plays the clip on the track from its start, ending what the track
    // held; null when the track number is out of range or there is no such clip.
    SkeletonTrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues the clip to start `delay` seconds after the last entry of the
    // track starts; a delay of 0 or less counts from that entry's end
    // (one loop of a looping one) instead. On an empty track it starts at once.
    SkeletonTrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    void clearTrack(int track);
    void clearTracks();
    // The entry playing on the track; null for none. Valid until it ends.
    SkeletonTrackEntry* getCurrent(int track) const;

    // Moves every track by dt seconds (times the time scale; a negative or
    // undefined dt moves nothing) and applies the tracks to the pose.
    void update(float dt, SkeletonPose& pose);
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }

    // The tracks whose entries ended since the last call, in order.
    std::vector<int> takeEndedTracks();

private:
    struct Track {
        std::unique_ptr<SkeletonTrackEntry> current;
        std::deque<std::unique_ptr<SkeletonTrackEntry>> queue;
    };

    const SkeletonClip* findClip(int track, const std::string& name) const;
    void endCurrent(int track);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<int> ended_;
    float timeScale_ = 1.0f;
};

} // namespace engine
