/*
 * Scrolls the two parallax planes of a run and keeps the run's distances. Loading gathers a
 * plane's segments from the game world and sets two side by side in its slots. On each update the
 * slots move left, and one whose right edge passes x 0 is refilled behind the other. The middle
 * update also advances timelineDistance_, which drives the spawn timelines, and
 * travelledDistance_, which the HUD shows; in an endless level only the former jumps between
 * blocks. A null slot is skipped throughout.
 */
#include "play/GameplayLayer.h"

#include "actors/CarAsset.h"
#include "app/GameRandom.h"
#include "level/LevelNodeProtocol.h"
#include "level/LevelUserProperties.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/data/NumberText.h"

#include <algorithm>

namespace {

// Recycled segments wait out of sight; never-shown middle ones wait tiny.
constexpr float kParkedX = -10000.0f;
constexpr float kWaitingScale = 0.01f;
constexpr float kTopPlaneSpeedFactor = 1.2f;
// After this many recycles the middle plane closes with its last segment.
constexpr int kMiddleRecyclesBeforeLast = 1000;

// Null unless the child is a level node whose user property passes both tests, the class name and
// the cast to Property. The loaders use that null to pass over the world's other children.
template <class Property>
Property* segmentProperty(engine::Node* child, const char* className) {
    auto* levelNode = dynamic_cast<LevelNodeProtocol*>(child);
    LevelUserPropertyProtocol* property = levelNode ? levelNode->getUserProperty() : nullptr;
    if (!property || property->getClassName() != className) return nullptr;
    return dynamic_cast<Property*>(property);
}

bool isFlagged(const MiddleLayer* segment) { return segment->getIsFirstLayer() || segment->getIsLastlLayer(); }

float rightEdge(const engine::Node* node) { return node->getPositionX() + node->getContentSize().width; }

} // namespace

void GameplayLayer::loadMiddleLayers() {
    engine::Node* world = getGameWorldNode();
    if (!world) return;
    for (engine::Node* child : world->getChildren()) {
        auto* segment = segmentProperty<MiddleLayer>(child, "MiddleLayer");
        if (!segment || !segment->getNode()) continue;
        middleLayers_.push_back(segment);
        engine::Node* node = segment->getNode();
        // Every segment is reset, also one parked during an earlier run, because restart() loads
        // again. Waiting ones stay visible at the tiny scale, so visibility alone doesn't tell
        // whether one is in play.
        node->setVisible(true);
        node->setPosition({0.0f, 0.0f});
        node->setScale(kWaitingScale);
        if (segment->getIsFirstLayer()) middleSegment1_ = segment;
        if (segment->getIsLastlLayer()) lastMiddleLayer_ = segment;
        // The first plain segment in child order takes the second slot. The null test keeps later
        // ones from replacing it, so the slot has to be empty before a reload.
        if (!middleSegment2_ && segment != middleSegment1_ && segment != lastMiddleLayer_) middleSegment2_ = segment;
    }
    if (middleLayers_.empty()) return;

    int unflagged = static_cast<int>(std::count_if(middleLayers_.begin(), middleLayers_.end(),
                                                   [](const MiddleLayer* segment) { return !isFlagged(segment); }));
    if (unflagged < 2) {
        engine::log("ERROR: level %s has %d plain middle segments, at least 2 are needed; segments repeat",
                    getName().c_str(), unflagged);
    }
    if (!middleSegment1_) {
        engine::log("ERROR: level %s has no first middle segment", getName().c_str());
        // The plain segment found above moves up to the first slot, and the loop looks for another
        // plain one to follow it. With no other, the second slot stays null and one segment
        // scrolls alone.
        middleSegment1_ = middleSegment2_ ? middleSegment2_ : middleLayers_.front();
        middleSegment2_ = nullptr;
        for (MiddleLayer* segment : middleLayers_) {
            if (segment != middleSegment1_ && !isFlagged(segment)) {
                middleSegment2_ = segment;
                break;
            }
        }
    }

    engine::Node* first = middleSegment1_->getNode();
    first->setPosition({0.0f, visibleSize_.height / 2.0f});
    first->setVisible(true);
    first->setScale(1.0f);
    if (middleSegment2_) {
        engine::Node* second = middleSegment2_->getNode();
        second->setPosition({first->getContentSize().width, visibleSize_.height / 2.0f});
        second->setVisible(true);
        second->setScale(1.0f);
    }
}

void GameplayLayer::loadTopLayers() {
    engine::Node* world = getGameWorldNode();
    if (!world) return;
    for (engine::Node* child : world->getChildren()) {
        auto* segment = segmentProperty<TopLayer>(child, "TopLayer");
        if (!segment) continue;
        topLayers_.pushBack(child);
        child->setVisible(false);
        child->setLocalZOrder(100);
        if (segment->getIsFirstLayer()) topSegment1_ = child;
        if (segment->getIsSecondLayer()) topSegment2_ = child;
    }
    if (topLayers_.empty()) return;
    if (topLayers_.size() < 2) {
        engine::log("ERROR: level %s has %zu top segments, at least 2 are needed; the segment repeats",
                    getName().c_str(), topLayers_.size());
    }
    // One node flagged both first and second also lands here: it keeps the first slot, and another
    // node, if there is one, becomes the second.
    if (!topSegment1_ || !topSegment2_ || topSegment1_ == topSegment2_) {
        engine::log("ERROR: level %s lacks a first or second top segment", getName().c_str());
        if (!topSegment1_) topSegment1_ = topLayers_.front();
        if (!topSegment2_ || topSegment2_ == topSegment1_) {
            topSegment2_ = nullptr;
            for (engine::Node* node : topLayers_) {
                if (node != topSegment1_) {
                    topSegment2_ = node;
                    break;
                }
            }
        }
    }
    topSegment1_->setPosition({0.0f, visibleSize_.height / 2.0f});
    topSegment1_->setVisible(true);
    if (topSegment2_) {
        topSegment2_->setPosition({topSegment1_->getContentSize().width, visibleSize_.height / 2.0f});
        topSegment2_->setVisible(true);
    }
}

void GameplayLayer::updateMiddleLayer(float dt) {
    float speed = car_ ? car_->getCurrentSpeed() : 0.0f;
    if (!isHelpEnabled_) {
        // Scrolling is in points, distance in units of kPointsPerDistanceUnit points. During the
        // help both distances stand still while the segments below still move.
        float step = speed * dt / kPointsPerDistanceUnit;
        timelineDistance_ += step;
        travelledDistance_ += step;
    }
    // With endlessBlock_ at 2 the block ends at 3 * kEndlessBlockLength; past that, the timelines
    // jump to a newly drawn block.
    if (isEndless_ && timelineDistance_ > static_cast<float>(endlessBlock_ + 1) * kEndlessBlockLength) {
        createEndlessDistance();
    }
    if (hud_) {
        if (!isGameOver_) hud_->setDistance(engine::saturateToInt(travelledDistance_));
        hud_->setSpeed(engine::saturateToInt(speed));
    }
    for (MiddleLayer* slot : {middleSegment1_, middleSegment2_}) {
        if (slot) slot->getNode()->setPositionX(slot->getNode()->getPositionX() - speed * dt);
    }
    // Both slots have moved by now, so the other's right edge is up to date. Two segments of width
    // 1000 at 0 and 1000, moved by 1003, stand at -1003 and -3: the first has its right edge at -3
    // and is recycled, and its successor goes to 997.
    if (middleSegment1_ && rightEdge(middleSegment1_->getNode()) < 0.0f) recycleMiddleSegment(middleSegment1_, middleSegment2_);
    if (middleSegment2_ && rightEdge(middleSegment2_->getNode()) < 0.0f) recycleMiddleSegment(middleSegment2_, middleSegment1_);
}

void GameplayLayer::recycleMiddleSegment(MiddleLayer*& slot, MiddleLayer* other) {
    engine::Node* leaving = slot->getNode();
    // Parking comes before the draw because the leaving segment may be drawn again, and then the
    // placing below must have the last word.
    leaving->setPositionX(kParkedX);
    leaving->setVisible(false);

    // The loop below draws until it hits a plain segment other than the one still in play, so it
    // would never end without this check.
    bool drawable = std::any_of(middleLayers_.begin(), middleLayers_.end(),
                                [other](const MiddleLayer* segment) { return !isFlagged(segment) && segment != other; });
    // Without a plain segment to draw, the leaving one comes round again
    // (the level was reported at load).
    MiddleLayer* replacement = slot;
    while (drawable) {
        MiddleLayer* drawn = middleLayers_[GameRandom::below(static_cast<std::uint32_t>(middleLayers_.size()))];
        if (!isFlagged(drawn) && drawn != other) {
            replacement = drawn;
            break;
        }
    }
    replacement->getNode()->setScale(1.0f);
    ++middleSegmentCount_;
    // Recycle 1000 brings the closing segment; from 1001 on a slot empties as its segment leaves,
    // until the plane is bare.
    if (middleSegmentCount_ == kMiddleRecyclesBeforeLast) {
        slot = lastMiddleLayer_;
    } else if (middleSegmentCount_ < kMiddleRecyclesBeforeLast) {
        slot = replacement;
    } else {
        slot = nullptr;
    }
    if (!slot) return;
    engine::Node* node = slot->getNode();
    node->setScale(1.0f);
    float x = other ? rightEdge(other->getNode()) : 0.0f;
    node->setPosition({x, visibleSize_.height / 2.0f});
    node->setVisible(true);
}

void GameplayLayer::updateTopLayer(float dt) {
    float speed = car_ ? car_->getCurrentSpeed() : 0.0f;
    // At speed 300 and dt 0.1 the middle plane moves 30 points and this one 36, which makes it
    // look nearer.
    for (engine::Node* slot : {topSegment1_, topSegment2_}) {
        if (slot) slot->setPositionX(slot->getPositionX() - kTopPlaneSpeedFactor * speed * dt);
    }
    if (topSegment1_ && rightEdge(topSegment1_) < 0.0f) recycleTopSegment(topSegment1_, topSegment2_);
    if (topSegment2_ && rightEdge(topSegment2_) < 0.0f) recycleTopSegment(topSegment2_, topSegment1_);
}

void GameplayLayer::recycleTopSegment(engine::Node*& slot, engine::Node* other) {
    slot->setPositionX(kParkedX);
    slot->setVisible(false);
    // With a single segment it comes round behind itself.
    engine::Node* replacement = slot;
    while (topLayers_.size() >= 2) {
        engine::Node* drawn = topLayers_[GameRandom::below(static_cast<std::uint32_t>(topLayers_.size()))];
        if (drawn != other) {
            replacement = drawn;
            break;
        }
    }
    slot = replacement;
    // Without a partner there is no edge to join, so the single segment starts again at x 0.
    float x = other ? rightEdge(other) : 0.0f;
    slot->setPosition({x, visibleSize_.height / 2.0f});
    slot->setVisible(true);
}

void GameplayLayer::createEndlessDistance() {
    int blocks = engine::saturateToInt(levelDistance_ / kEndlessBlockLength);
    if (blocks < 1) {
        engine::log("ERROR: endless level of distance %g is shorter than one block of %g; it plays one block",
                    static_cast<double>(levelDistance_), static_cast<double>(kEndlessBlockLength));
        blocks = 1;
    }
    // A level four blocks long draws 0 to 3, and the block just played may come again. Drawing 2
    // sets timelineDistance_ to 2 * kEndlessBlockLength; travelledDistance_ is left alone, so the
    // shown distance keeps growing.
    endlessBlock_ = static_cast<int>(GameRandom::below(static_cast<std::uint32_t>(blocks)));
    timelineDistance_ = static_cast<float>(endlessBlock_) * kEndlessBlockLength;
    // The jump can go backwards, so every timeline's index has to be found afresh for the new
    // distance.
    for (SpawnTimeline& timeline : timelines_) updateTimeIndex(timeline.times, timeline.timeIndex, timelineDistance_);
    engine::trace::Event("play.endless.block")
        .field("block", endlessBlock_)
        .field("timelineDistance", static_cast<double>(timelineDistance_))
        .field("travelledDistance", static_cast<double>(travelledDistance_));
}
