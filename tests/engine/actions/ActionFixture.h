#pragma once

#include "../support/EngineFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

// A node outside any scene and the director's action manager, stepped by
// hand one frame of 1/60 s at a time. Calls made by marks are logged with the
// frame in which they ran (frame 1 is the first step after the action was
// added).
class ActionFixture : public EngineFixture {
public:
    using Log = std::vector<std::pair<int, std::string>>;

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        node = Node::create();
    }
    void TearDown() override {
        node = nullptr;
        EngineFixture::TearDown();
    }

    ActionManager* manager() const { return director()->getActionManager(); }

    Action* run(Action* action, Node* target = nullptr) {
        manager()->addAction(action, target ? target : node.get(), false);
        return action;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            manager()->update(kFrame);
        }
    }

    // A call that logs its label, then does what it is given.
    CallFunc* mark(const std::string& label, std::function<void()> then = {}) {
        return CallFunc::create([this, label, then] {
            log.emplace_back(frame, label);
            if (then) then();
        });
    }

    RefPtr<Node> node;
    int frame = 0;
    Log log;
};

} // namespace engine::testing
