/*
 * Queues nodes while the level is built, then calls lateLoading on them in registration order and
 * drops the queue.
 */
#include "level/LevelScene.h"

#include "level/LevelNodeProtocol.h"

void LevelScene::addLateLoadingNode(engine::Node* node) {
    if (!node) return;
    if (!lateLoadingNodes_) lateLoadingNodes_ = engine::Array::create();
    lateLoadingNodes_->addObject(node);
}

void LevelScene::performLateLoading() {
    if (!lateLoadingNodes_) return;
    // Held here, so that a node registered during the pass joins this list.
    const engine::RefPtr<engine::Array> nodes = lateLoadingNodes_;
    // The count is read on every turn because lateLoading may append further nodes.
    for (std::size_t i = 0; i < nodes->count(); ++i) {
        auto* node = static_cast<engine::Node*>(nodes->objectAtIndex(i));
        if (LevelNodeProtocol* protocol = LevelGetNodeProtocol(node)) protocol->lateLoading();
    }
    lateLoadingNodes_ = nullptr;
}
