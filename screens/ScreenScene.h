#pragma once

#include "engine/nodes/Scene.h"

#include <string>

// The scene of a screen that is a layer: it holds the layer and names the
// screen in the run's trace.
class ScreenScene : public engine::Scene {
public:
    // Null when the content is null or the scene cannot be made.
    static ScreenScene* createHolding(const std::string& name, engine::Node* content);
    virtual bool initHolding(const std::string& name, engine::Node* content);

    std::string getTraceName() const override { return name_; }

private:
    std::string name_;
};
