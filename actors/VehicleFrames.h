#pragma once

#include "engine/data/Value.h"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>

// A vehicle's frame tables: per animation, the frames of one pass, each a
// dictionary that names the body's sprite frame and places the head.
class VehicleFrameTable {
public:
    // Every named array of the property list; false, with an "ERROR:" line,
    // when the file is missing or an array is absent, empty or holds
    // anything but dictionaries (the first frame of each is shown at once).
    bool load(const std::string& file, std::initializer_list<const char*> keys);
    const engine::ValueVector& frames(const std::string& key) const { return tables_.at(key); }

private:
    std::map<std::string, engine::ValueVector> tables_;
};

// Where a vehicle is in the pass it plays: the frames of a pass share its
// total time evenly.
struct FramePass {
    enum class Step { Same, Next, Ended };

    // A new pass from its first frame.
    void restart() {
        time = 0.0f;
        index = 0;
    }
    // One frame of time: Next when the following frame is due (index names
    // it), Ended when the last frame has had its share.
    Step advance(float dt, float passTime, std::size_t frameCount);
    // One frame of time through the frames: show gets the frame that is due,
    // ended runs when the pass is over.
    template <class Show, class Ended>
    void play(float dt, float passTime, const engine::ValueVector& frames, Show show, Ended ended) {
        switch (advance(dt, passTime, frames.size())) {
        case Step::Same: break;
        case Step::Next: show(frames[index].asValueMap()); break;
        case Step::Ended: ended(); break;
        }
    }

    float time = 0.0f;
    std::size_t index = 0;
};

// The frame entry's sprite frame name, empty when none.
std::string frameName(const engine::ValueMap& frame);
