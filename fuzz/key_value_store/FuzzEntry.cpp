// The settings store over any file it may find at start: it reads what it
// can, and after a flush and a restart every value it held reads back the
// same, the values set in this run included. Nothing is lost.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "engine/data/PropertyList.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The store lives in the process's own folder.
const std::string& storeFolder() {
    static const std::string folder = [] {
        engine::FileUtils::getInstance()->setWritablePath(fuzz::processFolder());
        return fuzz::processFolder();
    }();
    return folder;
}

// What the store reads for each key, as text.
std::vector<std::string> readBack(const std::vector<std::string>& keys) {
    std::vector<std::string> values;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const std::string& key : keys) values.push_back(store->getStringForKey(key.c_str(), "<absent>"));
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string folder = storeFolder();
    // The copies an earlier input's damaged file was set aside as.
    std::error_code ignored;
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().filename().string().starts_with("UserDefault.xml.")) copies.push_back(entry.path());
    }
    for (const auto& copy : copies) std::filesystem::remove(copy, ignored);
    std::ofstream(folder + "UserDefault.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::UserDefault::destroyInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::vector<std::string> keys;
    engine::ValueMap file;
    if (engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), file)) {
        for (const auto& [key, value] : file) {
            if (keys.size() == 64) break;
            keys.push_back(key);
        }
    }
    // Values of this run, of every type, some under keys the file may hold.
    const std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 32));
    store->setStringForKey("fuzz.text", text);
    store->setIntegerForKey("fuzz.integer", int(size));
    store->setDoubleForKey("fuzz.double", double(size) / 7.0);
    store->setBoolForKey("fuzz.flag", size % 2 == 0);
    if (!keys.empty()) store->setStringForKey(keys.front().c_str(), text);
    keys.insert(keys.end(), {"fuzz.text", "fuzz.integer", "fuzz.double", "fuzz.flag"});

    const std::vector<std::string> before = readBack(keys);
    FUZZ_CHECK(store->flush());
    engine::UserDefault::destroyInstance();
    const std::vector<std::string> after = readBack(keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (before[i] != after[i]) {
            std::fprintf(stderr, "key \"%s\": \"%s\" became \"%s\"\n", keys[i].c_str(), before[i].c_str(),
                         after[i].c_str());
        }
        FUZZ_CHECK(before[i] == after[i]);
    }
    engine::UserDefault::destroyInstance();
    return 0;
}
