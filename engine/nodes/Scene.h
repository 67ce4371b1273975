#pragma once

#include "engine/nodes/Node.h"

#include <string>

namespace engine {

// The root of a displayed tree. It fills the director's window size and is
// placed by its origin, so children use window coordinates directly.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // The name the run's trace records when this scene starts running; game
    // scenes override it to name themselves.
    virtual std::string getTraceName() const { return "Scene"; }
};

} // namespace engine
