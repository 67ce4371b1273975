#pragma once

namespace engine {

// The engine's log line, printf-style, to standard error. Tests can capture it.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
