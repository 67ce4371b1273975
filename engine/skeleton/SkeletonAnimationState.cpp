/*
 * Keeps the clock of every track and writes the playing clips into a pose. A track holds one
 * current entry and a queue; update() advances the current one, swaps in queued entries whose
 * start has come, applies the clip and retires it when it is done. Each removal of a current entry
 * goes through endCurrent(), which notes the track number until takeEndedTracks() collects it.
 */
#include "engine/skeleton/SkeletonAnimationState.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

// With a duration of 2 and 5.5 seconds played, a loop stands at 1.5 and a single run at 2. A clip
// without length stays at 0, as fmod by zero is undefined.
float SkeletonTrackEntry::clipTime() const {
    const double duration = clip_->duration;
    if (duration <= 0.0) return 0.0f;
    if (loop_) return float(std::fmod(time_, duration));
    return float(std::min(time_, duration));
}

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), tracks_(MAX_TRACKS) {}

const SkeletonClip* SkeletonAnimationState::findClip(int track, const std::string& name) const {
    if (track < 0 || track >= MAX_TRACKS) {
        log("skeleton: track %d is out of range (0 to %d)", track, MAX_TRACKS - 1);
        return nullptr;
    }
    const SkeletonClip* clip = data_->findClip(name);
    if (!clip) log("skeleton: no animation \"%s\"", name.c_str());
    return clip;
}

// Destroys the entry, so anything needed from it must be read first. An empty track records no
// end.
void SkeletonAnimationState::endCurrent(int track) {
    Track& t = tracks_[std::size_t(track)];
    if (!t.current) return;
    t.current.reset();
    ended_.push_back(track);
}

SkeletonTrackEntry* SkeletonAnimationState::setAnimation(int track, const std::string& name, bool loop) {
    // Looked up before anything changes, so a wrong name or track number leaves the running entry
    // and its queue as they were.
    const SkeletonClip* clip = findClip(track, name);
    if (!clip) return nullptr;
    Track& t = tracks_[std::size_t(track)];
    // Queued entries are dropped without an end of their own, because they never played.
    t.queue.clear();
    endCurrent(track);
    t.current = std::make_unique<SkeletonTrackEntry>(*clip, loop, 0.0f);
    return t.current.get();
}

SkeletonTrackEntry* SkeletonAnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonClip* clip = findClip(track, name);
    if (!clip) return nullptr;
    Track& t = tracks_[std::size_t(track)];
    if (!t.current) return setAnimation(track, name, loop);
    const SkeletonTrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // If the last entry lasts 2 seconds, a delay of 3 starts at 3, 0 at 2, and -0.5 at 1.5, half a
    // second before its end. NaN counts as 0.
    float start = delay > 0.0f ? delay : last.getDuration() + (std::isfinite(delay) ? delay : 0.0f);
    // A delay of -5 after those 2 seconds would give -3; it is raised to 0.
    t.queue.push_back(std::make_unique<SkeletonTrackEntry>(*clip, loop, std::max(start, 0.0f)));
    return t.queue.back().get();
}

void SkeletonAnimationState::clearTrack(int track) {
    if (track < 0 || track >= MAX_TRACKS) return;
    tracks_[std::size_t(track)].queue.clear();
    endCurrent(track);
}

void SkeletonAnimationState::clearTracks() {
    for (int track = 0; track < MAX_TRACKS; ++track) clearTrack(track);
}

SkeletonTrackEntry* SkeletonAnimationState::getCurrent(int track) const {
    if (track < 0 || track >= MAX_TRACKS) return nullptr;
    return tracks_[std::size_t(track)].current.get();
}

void SkeletonAnimationState::setTimeScale(float scale) {
    // NaN, infinity and negative scales all become 0, which holds the tracks and keeps the clocks
    // finite.
    timeScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

void SkeletonAnimationState::update(float dt, SkeletonPose& pose) {
    const double step = std::isfinite(dt) && dt > 0.0f ? double(dt) * timeScale_ : 0.0;
    for (int track = 0; track < MAX_TRACKS; ++track) {
        Track& t = tracks_[std::size_t(track)];
        if (!t.current) continue;
        t.current->time_ += step;
        // Queued entries take over in turn, each keeping the time past its start.
        while (!t.queue.empty() && t.current->time_ >= t.queue.front()->delay_) {
            // An entry at 2.3 seconds whose successor starts at 2 hands over 0.3, so no time is
            // lost. One long step can pass several entries; each still raises its end, but only
            // the last is applied to the pose.
            const double carried = t.current->time_ - t.queue.front()->delay_;
            std::unique_ptr<SkeletonTrackEntry> next = std::move(t.queue.front());
            t.queue.pop_front();
            // Comes after the carried time is worked out, since it destroys the entry that was
            // read for it.
            endCurrent(track);
            t.current = std::move(next);
            t.current->time_ = carried;
        }
        SkeletonTrackEntry& entry = *t.current;
        pose.apply(entry.getClip(), entry.clipTime());
        // An update(0) never ends an entry. With something queued, a finished clip holds its last
        // pose until the successor's start.
        const bool finished = !entry.loop_ && t.queue.empty() && step > 0.0 && entry.time_ >= entry.getDuration();
        // Last in the loop, because it destroys the object that entry refers to.
        if (finished) endCurrent(track);
    }
}

std::vector<int> SkeletonAnimationState::takeEndedTracks() {
    std::vector<int> ended;
    // Leaves the member empty, so ends raised while the caller goes through this list wait for the
    // next call.
    ended.swap(ended_);
    return ended;
}

} // namespace engine
