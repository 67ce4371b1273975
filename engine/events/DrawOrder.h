#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Node;

// The place of each given node in the order a visit of its tree draws it: a
// node drawn later (nearer the top) gets a greater rank. Children go in local
// z-order, equal ones in order of arrival, those below zero before their
// parent. Nodes of separate trees rank tree by tree, in the order the trees
// first appear in the list. The answer has one rank per given node.
std::vector<std::size_t> rankByDrawOrder(const std::vector<Node*>& nodes);

} // namespace engine
