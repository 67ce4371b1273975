#pragma once

#include <string>

namespace engine {
class Node;
}

class LevelDictionary;

// The object a designer attaches to a node ("userPropertyName" names its
// class, "userPropertyInfo" holds its values). The node owns it; it holds
// its node as a plain pointer and never outlives it.
class LevelUserPropertyProtocol {
public:
    virtual ~LevelUserPropertyProtocol() = default;

    virtual std::string getClassName() const { return {}; }
    // Reads the class's keys that are present; missing ones stay zero.
    virtual void setPropertiesFromDictionary(LevelDictionary* /*info*/) {}

    engine::Node* getNode() const { return node_; }
    void setNode(engine::Node* node) { node_ = node; }

private:
    engine::Node* node_ = nullptr;
};
