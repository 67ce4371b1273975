#pragma once

#include "engine/base/Ref.h"

#include <cstddef>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame, in the order they were added.
// Safe to change from inside an action's step (a removed action is not
// stepped again; actions added during update() start with the next one; a
// target lives at least until the step that runs its action ends). Adding an
// action that is already running on the same target restarts it instead of
// running it twice; a finished one added again runs again from the start.
// Every started action is stopped once: when it finishes or is removed.
// Targets are retained while they have actions.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Retains the action and starts it on the target; one running on another
    // target moves over. The paused flag applies only to a target never
    // paused or resumed before; otherwise the target keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    // Also forgets whether the target was paused.
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target holds its actions, also ones added while it is paused,
    // until resumed.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct State;
    State* state_;
};

} // namespace engine
