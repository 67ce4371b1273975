// Any bytes as a JSON document (the skeleton files are JSON). A document is
// read whole or refused: refused, the value is null and the reason names a
// byte of the input; read, every number in it is finite and nothing lies
// deeper than the nesting limit allows.

#include "fuzz/FuzzCheck.h"

#include "engine/data/Json.h"
#include "engine/data/Value.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Deeper than the reader's limit, with room for the containers' own level.
constexpr int kDeepest = 202;

void checkRead(const engine::Value& value, int depth) {
    FUZZ_CHECK(depth <= kDeepest);
    switch (value.getType()) {
    case engine::Value::Type::DOUBLE: FUZZ_CHECK(std::isfinite(value.asDouble())); break;
    case engine::Value::Type::VECTOR:
        for (const engine::Value& element : value.asValueVector()) checkRead(element, depth + 1);
        break;
    case engine::Value::Type::MAP:
        for (const auto& [key, element] : value.asValueMap()) checkRead(element, depth + 1);
        break;
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    engine::Value value(1);
    std::string error = "stale";
    if (engine::json::parse(document, value, &error)) {
        FUZZ_CHECK(error.empty());
        checkRead(value, 0);
        return 0;
    }
    FUZZ_CHECK(value.isNull());
    std::size_t offset = 0;
    const std::size_t at = error.rfind(" at byte ");
    FUZZ_CHECK(at != std::string::npos && at > 0);
    FUZZ_CHECK(std::sscanf(error.c_str() + at, " at byte %zu", &offset) == 1);
    FUZZ_CHECK(offset <= size);
    return 0;
}
