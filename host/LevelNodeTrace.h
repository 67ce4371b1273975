#pragma once

namespace engine {
class Node;
}

namespace host {

// One "node" line of the trace for each level node below the scene, in
// tree order: name, uuid, type (its class), parent's name, position in the
// scene's space, rotation, scale, opacity, visibility, z order; with a
// body its type, position (metres), angle (radians), velocities and
// whether it is awake; with an active animation its name and time.
void traceLevelNodes(const engine::Node& scene);

} // namespace host
