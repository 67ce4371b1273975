#pragma once

#include "engine/base/Color.h"
#include "engine/nodes/Scene.h"

#include <string>

// A screen that is not built yet: a full-window colour with its name written
// on it, and the same name in the run's trace, so that a screenshot and the
// trace both tell which screen is up.
class PlaceholderScene : public engine::Scene {
public:
    static PlaceholderScene* create(const std::string& name, const engine::Color3B& colour);
    // For screens that are a layer: a new scene holding the content, null
    // when either cannot be made.
    static PlaceholderScene* createHolding(const std::string& name, const engine::Color3B& colour,
                                           engine::Node* content);
    virtual bool initWithName(const std::string& name, const engine::Color3B& colour);

    std::string getTraceName() const override { return name_; }

    // The same look on any scene that derives from something else.
    static void decorate(engine::Node* scene, const std::string& name, const engine::Color3B& colour);
    // The name alone, centred on the screen over everything the scene holds
    // so far: for stand-ins whose level file gives the rest of the look.
    static void addNameLabel(engine::Node* scene, const std::string& name);

private:
    std::string name_;
};
