#pragma once

#include "tests/actors/enemies/EnemyFixture.h"

#include "app/GameRandom.h"
#include "play/SpawnSteps.h"

#include "engine/data/Value.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace play::testing {

// The spawners' inputs without a play scene: pools of real actors in the
// generated gallery level, a timeline, the five lanes of a layout at origin 0,
// and a frame that a case moves along the timeline.
class SpawnFixture : public actors::testing::EnemyFixture {
protected:
    static constexpr float kWidth = 960.0f;
    static constexpr float kCarSpeed = 100.0f;

    void SetUp() override {
        EnemyFixture::SetUp();
        GameRandom::seed(7);
        frame.dt = kDt;
        frame.visibleWidth = kWidth;
        frame.carSpeed = kCarSpeed;
        frame.carPosition = engine::Vec2(180.0f, 320.0f);
    }

    template <class Kind>
    engine::RefVector<Kind> pool(const std::string& name, int count) {
        engine::RefVector<Kind> actors;
        for (int i = 0; i < count; ++i)
            if (Kind* actor = make<Kind>(name)) actors.pushBack(actor);
        return actors;
    }

    static SpawnTimeline timelineOf(std::initializer_list<float> distances) {
        SpawnTimeline timeline;
        for (float distance : distances) timeline.times.emplace_back(distance);
        return timeline;
    }

    template <class Kind>
    static int activeCount(const engine::RefVector<Kind>& actors) {
        int count = 0;
        for (Kind* actor : actors) count += actor->isActive() ? 1 : 0;
        return count;
    }

    // The entry point's x: 300 points right of the visible area.
    static constexpr float kEntryX = kWidth + 300.0f;

    SpawnFrame frame;
    const std::vector<int> lanes{106, 213, 320, 426, 533};
    std::vector<int> bag{lanes};
};

} // namespace play::testing
