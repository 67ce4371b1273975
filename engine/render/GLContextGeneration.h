#pragma once

namespace engine {

// Changes whenever another context becomes current (0: none). GL objects
// remember the generation their names were made in and never delete a name
// of another context, which may belong to a different object there.
unsigned currentGLContextGeneration();

} // namespace engine
