// Property lists as the engine reads them: every document, read in each of
// the four forms, and what the writer makes of a readable one reads back.

#include "fuzz/FuzzCheck.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

template <typename Root>
void checkRoundTrip(std::string_view document) {
    Root root;
    if (!engine::plist::parse(document, root)) return;
    const std::string written = engine::plist::write(root);
    Root again;
    FUZZ_CHECK(engine::plist::parse(written, again));
    FUZZ_CHECK(engine::plist::write(again) == written);
}

template <typename Container>
void readAsRefs(std::string_view document) {
    // A pool of this input's own, so nothing it makes outlives it.
    engine::AutoreleasePool pool;
    engine::plist::parse(document, *Container::create());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    checkRoundTrip<engine::ValueMap>(document);
    checkRoundTrip<engine::ValueVector>(document);
    readAsRefs<engine::Dictionary>(document);
    readAsRefs<engine::Array>(document);
    return 0;
}
