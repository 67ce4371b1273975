#pragma once

#include <cstdarg>
#include <string>

namespace engine {

// The engine's log line, printf-style, to the platform's log (standard error
// here): the one log of the library. A line that begins "ERROR:" also goes
// into the trace as an "error" event. Tests can capture it.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lines of the platform log below this priority are not written (all are by
// default); tests' captures still see them. A host without a Java side hides
// the bridge's debug lines, one for every call that has nobody to answer it.
void setLogShownFrom(int priority);
bool isLogShown(int priority);

// The text of a printf-style format and its arguments.
std::string formatLogMessage(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

} // namespace engine
