#pragma once

#include "actors/ObstacleAsset.h"

// An enemy whose one body sits on a named main sprite and that has no motion
// of its own: the play scene moves it; breaking apart and suction are the
// base's. The pool switch turns the main sprite's body with it, and no other.
class MainSpriteEnemy : public ObstacleAsset {
public:
    // Found, then parked.
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;

    LevelSprite* getMainSprite() const { return mainSprite_; }

protected:
    MainSpriteEnemy(const char* mainSpriteName, float minMagnetizeScale)
        : mainSpriteName_(mainSpriteName), kindMinMagnetizeScale_(minMagnetizeScale) {}
    // The base's initialisation, the kind's suction scale and the main
    // sprite, without parking: kinds with parts of their own find them next.
    bool initMainSprite(const std::string& name, const std::string& assetFile, engine::Node* parent);

private:
    const char* const mainSpriteName_;
    const float kindMinMagnetizeScale_;
    LevelSprite* mainSprite_ = nullptr;
};
