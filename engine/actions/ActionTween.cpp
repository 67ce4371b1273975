/*
 * Computes a value between two numbers from the progress of the interval and hands it with its key
 * to the target. From 10 to 20, progress 0.25 gives 20 - 10 * 0.75 = 12.5.
 */
#include "engine/actions/ActionTween.h"

#include "engine/nodes/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return createWith(&ActionTween::init, duration, key, from, to);
}

bool ActionTween::init(float duration, const std::string& key, float from, float to) {
    key_ = key;
    from_ = from;
    to_ = to;
    return initWithDuration(duration);
}

ActionTween* ActionTween::clone() const { return create(duration_, key_, from_, to_); }

ActionTween* ActionTween::reverse() const { return create(duration_, key_, to_, from_); }

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Looked up once per start, so updates only test a pointer; a start on another kind of node
    // leaves it null.
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
}

void ActionTween::update(float t) {
    // Measured back from the end, so that t = 1 gives exactly `to`.
    if (delegate_ && target_) delegate_->updateTweenAction(to_ - (to_ - from_) * (1.0f - t), key_);
}

} // namespace engine
