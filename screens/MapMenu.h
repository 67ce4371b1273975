#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/data/Value.h"
#include "engine/nodes/Layer.h"

#include <vector>

class Display;
namespace engine {
class Event;
class Label;
class Ref;
class Scene;
class Sprite;
class Touch;
} // namespace engine

// The world map: three TV sets, one per stage, and a level board that slides
// down over them. The first two TVs bring in their stage's board, the third
// opens the endless run; a locked stage's TV flashes its lock and hint. Back
// hides a shown board, else leaves by the previous screen. The endless TV
// and the way out through Back act once: the map is leaving from then on.
class MapMenu : public engine::Layer {
public:
    static constexpr int kStageCount = 3;
    static constexpr int kEndlessLevel = 8;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kSlideOutBeforeRebuild = 0.15f;
    static constexpr float kPulseStep = 1.05f;

    // With true the board of the last unlocked level's stage slides in at once.
    static engine::Scene* scene(bool openLastStage);
    static MapMenu* create(bool openLastStage);
    virtual bool init(bool openLastStage);
    using Layer::init;

    void addCharacterWithAnimation();
    void addTvs();
    // 1 or 2; -1 for the hidden first content.
    void addBoard(int boardNumber);
    void createMenuItemAnimation(engine::Sprite* sprite, bool keepLarger);
    void showBoard();
    void hideBoard();
    void menuItemPressed(engine::Ref* sender);
    void backItemPressed(engine::Ref* sender);
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    int getSelectedStage() const { return selectedStage_; }
    bool isBoardMoving() const { return boardMoving_; }
    bool isBoardShown() const { return boardShown_; }
    engine::Sprite* getBoard() const { return board_; }
    Display* getDisplay(int stage) const { return displays_.at(static_cast<std::size_t>(stage)); }
    engine::Sprite* getLock(int index) const { return index == 0 ? lockOne_ : lockTwo_; }
    engine::Label* getHint(int index) const { return index == 0 ? hintOne_ : hintTwo_; }
    bool isLeaving() const { return leaving_; }

    MapMenu() = default;

private:
    bool boardInView() const;
    engine::Vec2 boardAbove() const;
    engine::Vec2 boardInViewPosition() const;
    // The board's content for its stage, as the next step of a slide.
    engine::Node* boardPicture(int boardNumber);
    // The level buttons' places of a board file; empty when it cannot be read.
    static engine::ValueVector boardPoints(int boardNumber);
    void colourUnlockedDisplays();
    void colourOnly(int stage);
    void flashLock(engine::Sprite* lock, engine::Label* hint);
    void addTv(int stage);

    engine::Label* hintOne_ = nullptr;
    engine::Label* hintTwo_ = nullptr;
    engine::Size visibleSize_;
    engine::Vec2 origin_;
    int selectedStage_ = -1;
    engine::RefVector<Display> displays_;
    bool boardMoving_ = false;
    bool boardShown_ = false;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* lockOne_ = nullptr;
    engine::Sprite* lockTwo_ = nullptr;
    bool leaving_ = false;
};
