/*
 * Reports one level load as a trace event. The object opens a message capture and notes the time
 * when it is made, loaded marks success and counts the nodes, and the destructor writes what has
 * been gathered. A load left without a call to loaded is therefore reported as not loaded, with 0
 * nodes. The switch for load times is one static shared by all traces and read only at the end.
 */
#include "level/LevelLoadTrace.h"

#include "level/LevelNodeProtocol.h"

#include "engine/base/Trace.h"
#include "engine/nodes/Node.h"

#include <sstream>
#include <utility>
#include <vector>

namespace {

bool& loadTimesTraced() {
    static bool traced = false;
    return traced;
}

// Every line of the messages, without the blank lines and line ends that
// surround them in print.
std::vector<std::string> messageLines(const std::vector<std::string>& messages) {
    std::vector<std::string> lines;
    for (const std::string& message : messages) {
        std::istringstream text(message);
        for (std::string line; std::getline(text, line);) {
            if (!line.empty()) lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

LevelLoadTrace::LevelLoadTrace(std::string file) : file_(std::move(file)), start_(std::chrono::steady_clock::now()) {}

LevelLoadTrace::~LevelLoadTrace() {
    if (!engine::trace::isOpen()) return;
    engine::trace::Event event("level");
    event.field("file", file_).field("loaded", loaded_).field("nodes", nodes_);
    // The capture is a member, so it closes only after this body has run and its messages can
    // still be read here.
    event.field("messages", messageLines(messages_.messages()));
    if (loadTimesTraced()) {
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start_;
        event.field("ms", elapsed.count());
    }
}

void LevelLoadTrace::loaded(const engine::Node& scene) {
    loaded_ = true;
    nodes_ = countLevelNodesBelow(scene);
}

void LevelLoadTrace::setLoadTimesTraced(bool traced) { loadTimesTraced() = traced; }

int LevelLoadTrace::countLevelNodesBelow(const engine::Node& node) {
    int count = 0;
    for (const engine::Node* child : node.getChildren()) {
        if (LevelNodeProtocol::LevelGetNodeProtocol(child)) ++count;
        // Goes down below plain engine nodes too: a plain node with two level nodes directly under
        // it adds 2.
        count += countLevelNodesBelow(*child);
    }
    return count;
}
