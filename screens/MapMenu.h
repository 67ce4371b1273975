#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

// The world map.
class MapMenu : public engine::Layer {
public:
    // A new scene holding a new map; with true the map opens the board of
    // the stage of the last unlocked level at once.
    static engine::Scene* scene(bool openLastStage);
    static MapMenu* create(bool openLastStage);
    virtual bool initWithLastStage(bool openLastStage);

    bool opensLastStage() const { return openLastStage_; }

private:
    bool openLastStage_ = false;
};
