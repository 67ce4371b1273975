#pragma once

#include <string>

namespace engine {
class Node;
}

class LevelUserPropertyProtocol;

// The fixed registry of user property classes.
class LevelUserCustomPropertiesManager {
public:
    // A new object of the named class (exact, case-sensitive name) for the
    // node, owned by the caller; null for a name it does not know.
    static LevelUserPropertyProtocol* customClassInstanceWithName(const std::string& className, engine::Node* node);
};
