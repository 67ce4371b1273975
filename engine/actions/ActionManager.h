#pragma once

#include "engine/base/Ref.h"

#include <cstddef>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame, in the order they were added.
// Safe to change from inside an action's step (a removed action is not
// stepped again). Adding an action that is already running on the same target
// restarts it instead of running it twice.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Retains the action; paused targets hold their actions until resumed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct State;
    State* state_;
};

} // namespace engine
