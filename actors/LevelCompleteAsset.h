#pragma once

#include "level/LevelAsset.h"

#include <string>

// The level-end marker: shown near the end of a completed level; the end
// of the run drives the car onto it and plays its opening. It has no
// collision of its own.
class LevelCompleteAsset : public LevelAsset {
public:
    // Null, with an error line, when the asset file or one of its parts is missing.
    static LevelCompleteAsset* createWithName(const std::string& name, const std::string& assetFile,
                                              engine::Node* parent);
    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    // The pool switch: shown while active.
    virtual void setActive(bool active);
    bool isActive() const { return active_; }

private:
    bool active_ = false;
};

// The treasure chest at the end of a level whose next level is still locked.
class GoldBoxAsset : public LevelCompleteAsset {
public:
    static GoldBoxAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;

    void openBoxAnim();
    void startCoinAnim();
    void stopCoinAnim();
    engine::Node* getBox() const { return box_; }
    engine::Node* getGlow() const { return glow_; }
    engine::Node* getBoxCoin(int index) const { return boxCoins_[index]; }

private:
    engine::Node* box_ = nullptr;
    engine::Node* glow_ = nullptr;
    engine::Node* boxCoins_[3] = {nullptr, nullptr, nullptr};
};

// The stage-complete sign that carries the vehicle the stage unlocks.
class StageCompleteAsset : public LevelCompleteAsset {
public:
    static StageCompleteAsset* createWithName(const std::string& name, const std::string& assetFile,
                                              engine::Node* parent);
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    // On: both signs animate and the unlock item bobs, 8 points down and back each second.
    void setActive(bool active) override;

    void setUnlockItem(LevelAsset* item) { unlockItem_ = item; }
    LevelAsset* getUnlockItem() const { return unlockItem_; }
    void startFadeAnim();
    engine::Node* getStageSprite(int index) const { return stageSprites_[index]; }

private:
    engine::Node* stageSprites_[2] = {nullptr, nullptr};
    LevelAsset* unlockItem_ = nullptr;
};
