#pragma once

#include "engine/data/Value.h"

#include <string>
#include <string_view>

namespace engine::json {

// Reads one JSON document (RFC 8259) into a value: objects become maps,
// arrays vectors, integers within the int range INTEGER, other numbers
// DOUBLE, and null the null value; a repeated key keeps its last value.
// Whatever is not strict JSON (a trailing comma, a comment, a bad escape, a
// lone surrogate, a number beyond the double range, text after the document, nesting deeper than any real
// file) fails: false, `out` null, and the reason with its byte offset in
// `error` when one is given. Nothing here throws or aborts.
bool parse(std::string_view document, Value& out, std::string* error = nullptr);

} // namespace engine::json
