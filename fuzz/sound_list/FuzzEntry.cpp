// Any file as the sound lists "Files/Sounds.plist", read by a fresh sound
// manager on the content pack and preloaded for levels before the first,
// inside and past the end of the table, with each car selected. Nothing
// crashes, and every sound preloaded is one the file lists.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "app/CharacterManager.h"
#include "app/SoundManager.h"
#include "support/CoreProcess.h"

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace {

// Every path the file's lists name, in the string form the manager hands on.
std::set<std::string> listedSounds(const engine::ValueMap& file) {
    std::set<std::string> listed;
    for (const char* key : {"CarSounds", "LevelSounds"}) {
        auto lists = file.find(key);
        if (lists == file.end()) continue;
        for (const engine::Value& list : lists->second.asValueVector()) {
            for (const engine::Value& path : list.asValueVector()) listed.insert(path.asString());
        }
    }
    return listed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::writeInput("Files/Sounds.plist", data, size);
    fuzz::freshEngineOnContent();
    fuzz::freshStoreInProcessFolder();
    const std::set<std::string> listed =
        listedSounds(engine::FileUtils::getInstance()->getValueMapFromFile("Files/Sounds.plist"));
    std::set<std::string> read;
    engine::AudioEngine::setLengthReader([&read](const std::string& path) {
        read.insert(path);
        return 1.0f;
    });
    SoundManager* sounds = SoundManager::getInstance();
    for (int car = 0; car < kCarTypeCount; ++car) {
        CharacterManager::getInstance()->setSelectCarWithCarType(static_cast<CarType>(car));
        for (int level : {INT_MIN, -1, 0, 3, 8, 9, INT_MAX}) sounds->preloadSoundsForLevel(level);
    }
    for (const std::string& path : read) FUZZ_CHECK(listed.count(path) == 1);
    forgetCoreProcess();
    engine::AudioEngine::setLengthReader(nullptr);
    engine::UserDefault::destroyInstance();
    return 0;
}
