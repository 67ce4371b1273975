#pragma once

#include <array>
#include <cstdint>

namespace engine {
class Node;
}

// A node and its ancestors up to the root, as they were when recorded. The
// engine gives a node a new transform version with every change of what its
// node-to-parent transform is made of or of its parent, and never the same
// one to two nodes: while every node of the chain keeps its version, whatever
// was computed from the chain's transforms and kinds still holds, bit for bit.
class LevelAncestorChain {
public:
    // Whether the chain from `first` up is the recorded one, each node unchanged.
    bool holds(const engine::Node* first) const;
    // Records the chain from `first` up; one too long to keep never holds.
    void record(const engine::Node* first);

private:
    static constexpr int kMaxLength = 16;
    std::array<const engine::Node*, kMaxLength> nodes_{};
    std::array<uint64_t, kMaxLength> versions_{};
    // 0 while nothing is recorded.
    int length_ = 0;
};

// A value computed from a chain of nodes, computed again only when the chain changed.
template <class Value>
class LevelChainMemo {
public:
    template <class Compute>
    const Value& of(const engine::Node* first, Compute&& compute) {
        if (!chain_.holds(first)) {
            value_ = compute();
            chain_.record(first);
        }
        return value_;
    }

private:
    LevelAncestorChain chain_;
    Value value_{};
};
