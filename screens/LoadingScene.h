#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

// The loading screen of a level: once its scene is up it preloads the
// level's sounds and then asks the game manager for the level's play scene.
class LoadingScene : public engine::Layer {
public:
    static constexpr float kLoadingTime = 0.5f;
    // The first level of the crashed-ship world.
    static constexpr int kFirstCrashedShipLevel = 4;

    static engine::Scene* scene(int levelIndex);
    static LoadingScene* create(int levelIndex);
    virtual bool initWithLevel(int levelIndex);

    int getLevelIndex() const { return levelIndex_; }
    void onEnterTransitionDidFinish() override;

private:
    void openLevel();

    int levelIndex_ = 0;
};
