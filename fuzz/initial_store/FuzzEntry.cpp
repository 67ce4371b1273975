// Any file as the host's initial store: what it accepts reads back from the
// flushed store after a restart, key by key and of the type it was given.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "host/InitialStore.h"

#include "engine/data/PropertyList.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool readsBack(const std::string& key, const engine::Value& value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    switch (value.getType()) {
    case engine::Value::Type::BOOLEAN:
    case engine::Value::Type::INTEGER: return store->getIntegerForKey(key.c_str(), ~value.asInt()) == value.asInt();
    case engine::Value::Type::FLOAT:
    case engine::Value::Type::DOUBLE: {
        const float stored = store->getFloatForKey(key.c_str(), -1.0f);
        return stored == value.asFloat() || (std::isnan(stored) && std::isnan(value.asFloat()));
    }
    case engine::Value::Type::STRING: return store->getStringForKey(key.c_str(), "<absent>") == value.asString();
    default: return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::freshStoreInProcessFolder();

    const std::string file = fuzz::writeInput("store.plist", data, size);
    std::string error;
    const bool loaded = host::loadInitialStore(file, error);
    FUZZ_CHECK(loaded || !error.empty());
    if (loaded) {
        engine::ValueMap values;
        engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), values);
        engine::UserDefault::destroyInstance();
        for (const auto& [key, value] : values) {
            // The store knows keys as C texts: one with a NUL is the key before it.
            if (key.find('\0') != std::string::npos) continue;
            if (!readsBack(key, value)) std::fprintf(stderr, "key \"%s\" did not read back\n", key.c_str());
            FUZZ_CHECK(readsBack(key, value));
        }
    }
    engine::UserDefault::destroyInstance();
    return 0;
}
