#include "PlayFixture.h"

#include "level/LevelUserProperties.h"
#include "play/GameMiddleLayer.h"
#include "play/GameTopLayer.h"

#include "engine/effects/ParticleBatchNode.h"
#include "engine/effects/ParticleSystem.h"

#include <set>

namespace {

class ParallaxTest : public PlayFixture {
protected:
    // Two live segments of a plane side by side at H / 2, visible at scale
    // 1, never the same; every other one parked out of sight.
    void expectPlaneIntact() {
        float half = play->getVisibleSize().height / 2.0f;
        engine::Node* first = play->getMiddleSegment(1)->getNode();
        engine::Node* second = play->getMiddleSegment(2)->getNode();
        ASSERT_NE(first, second);
        for (engine::Node* live : {first, second}) {
            EXPECT_TRUE(live->isVisible());
            EXPECT_FLOAT_EQ(live->getScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(live->getPositionY(), half);
        }
        engine::Node* left = first->getPositionX() < second->getPositionX() ? first : second;
        engine::Node* right = left == first ? second : first;
        EXPECT_NEAR(right->getPositionX(), left->getPositionX() + left->getContentSize().width, 0.01f);
        for (MiddleLayer* segment : play->getMiddleLayers()) {
            engine::Node* node = segment->getNode();
            if (node == first || node == second) continue;
            bool parked = !node->isVisible() && node->getPositionX() == -10000.0f;
            bool waiting = node->isVisible() && node->getScaleX() == 0.01f;
            EXPECT_TRUE(parked || waiting) << node->getName();
        }
        EXPECT_NE(play->getTopSegment(1), play->getTopSegment(2));
    }
};

// The middle plane shows its first segment and the first plain one, then
// recycles plain segments only; both distances grow by speed x dt / 100.
TEST_F(ParallaxTest, SegmentsRecycleBehindTheOtherAndTheDistancesGrow) {
    ASSERT_NE(open(0), nullptr);
    ASSERT_EQ(play->getMiddleLayers().size(), 6u);
    EXPECT_TRUE(play->getMiddleSegment(1)->getIsFirstLayer());
    EXPECT_EQ(play->getMiddleSegment(2)->getNode()->getName(), "submarine-middle-1");
    EXPECT_EQ(play->getTopLayers().size(), 3u);
    expectPlaneIntact();

    // The planes alone, so that nothing of the run stops or slows them.
    std::set<std::string> shown;
    for (int frame = 0; frame < 4800; ++frame) {
        float speed = car()->getCurrentSpeed();
        float travelled = play->getTravelledDistance();
        play->updateMiddleLayer(kFrame);
        play->updateTopLayer(kFrame);
        ASSERT_NEAR(play->getTravelledDistance(), travelled + speed * kFrame / 100.0f, 1e-3f) << frame;
        for (int slot : {1, 2}) shown.insert(play->getMiddleSegment(slot)->getNode()->getName());
        if (frame % 400 == 0) expectPlaneIntact();
    }
    EXPECT_FLOAT_EQ(play->getTimelineDistance(), play->getTravelledDistance());
    EXPECT_GE(play->getMiddleSegmentCount(), 4);
    EXPECT_FALSE(shown.count("submarine-middle-5")) << "the last segment waits for the 1000th recycle";
    EXPECT_GE(shown.size(), 4u) << "the plain segments take turns";
}

// After 999 recycles the last segment comes, and every later recycle
// empties its slot: the plane runs out behind the last segment.
TEST_F(ParallaxTest, TheThousandthRecycleBringsTheLastSegmentAndThePlaneRunsOut) {
    ASSERT_NE(open(0), nullptr);
    float width = play->getMiddleSegment(1)->getNode()->getContentSize().width;
    float dt = width / car()->getCurrentSpeed();
    while (play->getMiddleSegmentCount() < 1000) play->updateMiddleLayer(dt);
    MiddleLayer* last = play->getMiddleSegment(1) && play->getMiddleSegment(1)->getIsLastlLayer()
                            ? play->getMiddleSegment(1)
                            : play->getMiddleSegment(2);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->getIsLastlLayer());
    for (int call = 0; call < 6 && (play->getMiddleSegment(1) || play->getMiddleSegment(2)); ++call) {
        play->updateMiddleLayer(dt);
    }
    EXPECT_EQ(play->getMiddleSegment(1), nullptr);
    EXPECT_EQ(play->getMiddleSegment(2), nullptr);
    EXPECT_GE(play->getMiddleSegmentCount(), 1002);
}

// While the tutorial runs the world scrolls but no distance grows.
TEST_F(ParallaxTest, TheTutorialHoldsBothDistances) {
    store()->setIntegerForKey("HelpDisable", 0);
    restartGame();
    ASSERT_NE(open(0), nullptr);
    ASSERT_TRUE(play->isHelpEnabled());
    float x = play->getMiddleSegment(1)->getNode()->getPositionX();
    runFrames(60);
    EXPECT_LT(play->getMiddleSegment(1)->getNode()->getPositionX(), x);
    EXPECT_FLOAT_EQ(play->getTravelledDistance(), 0.0f);
    EXPECT_FLOAT_EQ(play->getTimelineDistance(), 0.0f);
}

// The endless run plays random 50-unit blocks of its timelines: the
// timeline distance jumps to a block's start, every cursor to the block's
// first entry, while the travelled distance runs on without a jump.
TEST_F(ParallaxTest, TheEndlessRunJumpsBetweenFiftyUnitBlocks) {
    ASSERT_NE(open(8), nullptr);
    ASSERT_TRUE(play->isEndless());
    std::set<int> blocks;
    int jumps = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        int block = play->getEndlessBlock();
        float timeline = play->getTimelineDistance();
        float travelled = play->getTravelledDistance();
        play->updateMiddleLayer(kFrame);
        ASSERT_GT(play->getTravelledDistance(), travelled);
        ASSERT_LE(play->getTimelineDistance(), (play->getEndlessBlock() + 1) * 50.0f + 1.0f);
        ASSERT_GE(play->getTimelineDistance(), play->getEndlessBlock() * 50.0f);
        // A new block, or the same one drawn again from its start.
        if (play->getEndlessBlock() != block || play->getTimelineDistance() < timeline) ++jumps;
        blocks.insert(play->getEndlessBlock());
    }
    EXPECT_GE(jumps, 2);
    EXPECT_GE(blocks.size(), 2u);
    EXPECT_LE(*blocks.rbegin(), 9) << "a level of 500 units has ten blocks";
}

TEST_F(ParallaxTest, AnEndlessJumpPutsEveryCursorAtItsBlocksFirstEntry) {
    ASSERT_NE(open(8), nullptr);
    for (int jump = 0; jump < 5; ++jump) {
        play->createEndlessDistance();
        float start = play->getTimelineDistance();
        EXPECT_FLOAT_EQ(start, play->getEndlessBlock() * 50.0f);
        for (int kind = 0; kind < kSpawnTimelineCount; ++kind) {
            const SpawnTimeline& timeline = play->getTimeline(static_cast<SpawnTimelineKind>(kind));
            if (timeline.isEmpty()) continue;
            int cursor = timeline.timeIndex;
            if (cursor < static_cast<int>(timeline.times.size())) {
                EXPECT_GT(SpawnTimeline::entryDistance(timeline.times[cursor]), start) << spawnTimelineKey(
                    static_cast<SpawnTimelineKind>(kind));
            }
            if (cursor > 0) {
                EXPECT_LE(SpawnTimeline::entryDistance(timeline.times[cursor - 1]), start);
            }
        }
    }
}

// The world's segment nodes are the play scene's own classes; each middle
// segment turns its bubbles placeholder into 10 to 39 bubbles drawn through
// one batch, the placeholder hidden.
TEST_F(ParallaxTest, SegmentsAreThePlaySceneOwnNodesWithTheirBubbles) {
    ASSERT_NE(open(0), nullptr);
    for (MiddleLayer* segment : play->getMiddleLayers()) {
        auto* middle = dynamic_cast<GameMiddleLayer*>(segment->getNode());
        ASSERT_NE(middle, nullptr) << segment->getNode()->getName();
        int batches = 0;
        for (engine::Node* child : middle->getChildren()) {
            if (child->getName() == middle->getName() + "-bubbles") {
                EXPECT_FALSE(child->isVisible()) << "the placeholder hides";
            }
            auto* batch = dynamic_cast<engine::ParticleBatchNode*>(child);
            if (!batch) continue;
            ++batches;
            ASSERT_EQ(batch->getChildren().size(), 1u);
            auto* bubbles = dynamic_cast<engine::ParticleSystem*>(batch->getChildren().front());
            ASSERT_NE(bubbles, nullptr);
            EXPECT_GE(bubbles->getTotalParticles(), 10);
            EXPECT_LE(bubbles->getTotalParticles(), 39);
        }
        EXPECT_EQ(batches, 1) << middle->getName();
    }
    for (engine::Node* top : play->getTopLayers()) EXPECT_NE(dynamic_cast<GameTopLayer*>(top), nullptr);
    EXPECT_EQ(play->createNodeObjectForSubclassWithName("SomethingElse", "LevelNode"), nullptr);
}

} // namespace
