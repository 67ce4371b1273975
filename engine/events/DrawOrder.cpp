/*
 * Ranks nodes by walking their whole trees in drawing order and numbering each node as it is
 * reached. The requested nodes are entered in a map first, their distinct roots are collected, one
 * walker fills in the map, and the answer is read back in the order of the request.
 */
#include "engine/events/DrawOrder.h"

#include "engine/nodes/Node.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

constexpr std::size_t UNRANKED = std::numeric_limits<std::size_t>::max();

class Ranker {
public:
    explicit Ranker(std::unordered_map<const Node*, std::size_t>& ranks) : ranks_(ranks) {}

    void visit(const Node* node) {
        // The children are sorted by a copy: visit() may not have sorted them yet.
        std::vector<const Node*> children(node->getChildren().begin(), node->getChildren().end());
        std::stable_sort(children.begin(), children.end(), Node::isDrawnBefore);
        auto child = children.begin();
        // Children at -1, 0 and 2 without children of their own give ranks 0, 2 and 3, with the
        // parent at 1.
        for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) visit(*child);
        rank(node);
        for (; child != children.end(); ++child) visit(*child);
    }

private:
    void rank(const Node* node) {
        // Nodes that were not asked for use up numbers too, so ranks can have gaps.
        const std::size_t order = next_++;
        if (auto found = ranks_.find(node); found != ranks_.end()) found->second = order;
    }

    std::unordered_map<const Node*, std::size_t>& ranks_;
    std::size_t next_ = 0;
};

const Node* rootOf(const Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

} // namespace

std::vector<std::size_t> rankByDrawOrder(const std::vector<Node*>& nodes) {
    std::unordered_map<const Node*, std::size_t> ranks;
    std::vector<const Node*> roots;
    for (const Node* node : nodes) {
        // A node listed twice keeps one entry and gets the same rank in both places.
        ranks.emplace(node, UNRANKED);
        const Node* root = rootOf(node);
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    Ranker ranker(ranks);
    for (const Node* root : roots) ranker.visit(root);

    std::vector<std::size_t> answer;
    answer.reserve(nodes.size());
    for (const Node* node : nodes) answer.push_back(ranks.at(node));
    return answer;
}

} // namespace engine
