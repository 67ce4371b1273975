#pragma once

#include "tests/actors/enemies/EnemyFixture.h"

#include "app/GameRandom.h"
#include "play/SpawnSteps.h"

#include "engine/data/Value.h"

#include <functional>
#include <initializer_list>
#include <set>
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

    static constexpr float kKindSpeed = 60.0f;
    // Each frame moves an actor of a kind at kKindSpeed this far.
    static constexpr float kStep = (kKindSpeed + kCarSpeed) * kDt;

    // The lanes the pool's first actor enters in over many spawns (each parked
    // again right after), and checks its leave line on the last one.
    template <class Kind>
    std::set<int> lanesOf(const engine::RefVector<Kind>& actors, const std::string& asset, float leaveLine,
                          const std::function<void(const spawn::SpawnKind<Kind>&)>& update) {
        SpawnTimeline entries = timelineOf({1.0f});
        std::set<int> seen;
        for (int i = 0; i < 40; ++i) {
            entries.timeIndex = 0;
            actors[0]->setActive(false);
            frame.timelineDistance = 2.0f;
            update({asset, entries, actors, kKindSpeed, leaveLine});
            EXPECT_TRUE(actors[0]->isActive());
            EXPECT_NEAR(actors[0]->getPositionX(), kEntryX - kStep, 1e-3);
            seen.insert(static_cast<int>(actors[0]->getPositionY()));
        }
        actors[0]->setPositionX(leaveLine + kStep + 0.5f);
        update({asset, entries, actors, kKindSpeed, leaveLine});
        EXPECT_TRUE(actors[0]->isActive()) << asset << " right of " << leaveLine;
        update({asset, entries, actors, kKindSpeed, leaveLine});
        EXPECT_FALSE(actors[0]->isActive()) << asset << " past " << leaveLine;
        return seen;
    }

    // The entry point's x: 300 points right of the visible area.
    static constexpr float kEntryX = kWidth + 300.0f;

    SpawnFrame frame;
    const std::vector<int> lanes{106, 213, 320, 426, 533};
    std::vector<int> bag{lanes};
};

} // namespace play::testing
