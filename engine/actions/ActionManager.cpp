#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// While update() runs, removals only empty slots and mark entries dead, so
// the loop's indices stay valid; the holes are closed when it returns.
struct ActionManager::State {
    struct Entry {
        Node* target = nullptr; // retained while the entry lives
        std::vector<Action*> actions; // retained; null where removed mid-update
        bool dead = false;
        // Actions present when this frame's update began; later ones wait.
        std::size_t stepLimit = 0;
    };

    std::vector<std::unique_ptr<Entry>> entries; // in order of first action
    std::unordered_map<const Node*, Entry*> byTarget;
    // Kept apart from the entries, so that a paused node also holds actions
    // it gets after its last one ended; dropped with the target's actions.
    std::unordered_map<const Node*, bool> pausedByTarget;
    int updating = 0;

    bool isPaused(const Node* target) const {
        auto it = pausedByTarget.find(target);
        return it != pausedByTarget.end() && it->second;
    }

    Entry* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    static std::size_t indexOf(const Entry& entry, const Action* action) {
        auto it = std::find(entry.actions.begin(), entry.actions.end(), action);
        return it == entry.actions.end() ? entry.actions.size() : std::size_t(it - entry.actions.begin());
    }

    static bool hasActions(const Entry& entry) {
        return std::any_of(entry.actions.begin(), entry.actions.end(), [](Action* a) { return a != nullptr; });
    }

    // Takes the action out of the entry, then stops and releases it; the
    // entry goes with its last action.
    void removeAt(Entry* entry, std::size_t index) {
        Action* action = entry->actions[index];
        if (updating) {
            entry->actions[index] = nullptr;
        } else {
            entry->actions.erase(entry->actions.begin() + std::ptrdiff_t(index));
        }
        action->stop();
        if (!hasActions(*entry)) removeEntry(entry);
        action->release();
    }

    // Forgets the entry before releasing its target: the target's destructor
    // asks this manager to drop its actions again.
    void removeEntry(Entry* entry) {
        byTarget.erase(entry->target);
        Node* target = entry->target;
        if (updating) {
            entry->dead = true;
        } else {
            auto it = std::find_if(entries.begin(), entries.end(), [entry](auto& e) { return e.get() == entry; });
            entries.erase(it);
        }
        target->release();
    }

    void closeHoles() {
        for (auto& entry : entries) {
            std::erase(entry->actions, nullptr);
        }
        std::erase_if(entries, [](auto& entry) { return entry->dead; });
    }
};

ActionManager::ActionManager() : state_(new State) {}

ActionManager::~ActionManager() {
    removeAllActions();
    delete state_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (State::Entry* running = state_->find(action->getOriginalTarget())) {
        const std::size_t index = State::indexOf(*running, action);
        if (index < running->actions.size()) {
            if (running->target == target) {
                action->startWithTarget(target);
                return;
            }
            // One instance runs on one target at a time: it moves.
            RefPtr<Action> hold(action);
            state_->removeAt(running, index);
        }
    }
    State::Entry* entry = state_->find(target);
    if (!entry) {
        auto created = std::make_unique<State::Entry>();
        created->target = target;
        state_->pausedByTarget.try_emplace(target, paused);
        target->retain();
        entry = created.get();
        state_->entries.push_back(std::move(created));
        state_->byTarget[target] = entry;
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& entry : state_->entries) {
        if (!entry->dead) targets.push_back(entry->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
    state_->pausedByTarget.clear();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Also forgets the pause: nodes call this from cleanup and destruction,
    // and a later node at the same address must not inherit it.
    state_->pausedByTarget.erase(target);
    State::Entry* entry = state_->find(target);
    if (!entry) return;
    std::vector<Action*> actions;
    for (Action*& action : entry->actions) {
        if (action) actions.push_back(std::exchange(action, nullptr));
    }
    if (!state_->updating) entry->actions.clear();
    // Stopping and releasing may run destructors that call back in; by then
    // the entry is gone.
    state_->removeEntry(entry);
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    State::Entry* entry = state_->find(action->getOriginalTarget());
    if (!entry) return;
    const std::size_t index = State::indexOf(*entry, action);
    if (index < entry->actions.size()) state_->removeAt(entry, index);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    State::Entry* entry = state_->find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            state_->removeAt(entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    // Each removal may end the entry, so look it up again every time.
    while (Action* action = getActionByTag(tag, target)) removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const State::Entry* entry = state_->find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const State::Entry* entry = state_->find(target);
    if (!entry) return 0;
    return std::size_t(std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (target) state_->pausedByTarget[target] = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (target) state_->pausedByTarget[target] = false;
}

bool ActionManager::isTargetPaused(const Node* target) const { return state_->isPaused(target); }

void ActionManager::update(float dt) {
    State& state = *state_;
    ++state.updating;
    for (auto& entry : state.entries) entry->stepLimit = entry->actions.size();
    const std::size_t entryCount = state.entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        State::Entry* entry = state.entries[e].get();
        if (entry->dead || state.isPaused(entry->target)) continue;
        // Callbacks may drop every other reference to the target.
        RefPtr<Node> holdTarget(entry->target);
        for (std::size_t i = 0; i < entry->stepLimit && !entry->dead && !state.isPaused(entry->target); ++i) {
            Action* action = entry->actions[i];
            if (!action) continue;
            RefPtr<Action> holdAction(action);
            action->step(dt);
            if (entry->dead || entry->actions[i] != action) continue;
            if (action->isDone()) state.removeAt(entry, i);
        }
    }
    if (--state.updating == 0) state.closeHoles();
}

} // namespace engine
