#pragma once

namespace engine {

// Names of the custom events that the engine itself sends.

// The GL context was made anew (after a loss, e.g. on return from the
// background): every GL object has to be rebuilt.
inline constexpr const char* EVENT_RENDERER_RECREATED = "event_renderer_recreated";

} // namespace engine
