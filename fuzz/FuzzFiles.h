#pragma once

#include "fuzz/FuzzCheck.h"

#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// A folder of this process's own (ending in '/'), made on first use and
// removed at exit, so parallel fuzzing jobs never share a file.
inline const std::string& processFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        return pattern + "/";
    }();
    static const int cleanUp = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    (void)cleanUp;
    return folder;
}

// The input as the whole content of a file of the process folder; its path.
inline std::string writeInput(const std::string& name, const uint8_t* data, std::size_t size) {
    const std::string path = processFolder() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

// An empty key-value store, kept in the process folder.
inline void freshStoreInProcessFolder() {
    static const bool writable = [] {
        engine::FileUtils::getInstance()->setWritablePath(processFolder());
        return true;
    }();
    (void)writable;
    std::remove((processFolder() + "UserDefault.xml").c_str());
    engine::UserDefault::destroyInstance();
}

} // namespace fuzz
