#pragma once

#include "app/CharacterManager.h"
#include "app/SettingsManager.h"
#include "app/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/data/PropertyList.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/engine/audio/SoundTrace.h"
#include "tests/engine/support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A fresh sound manager on scripted file lengths (no sound files needed): every
// file plays for ten seconds unless `lengths` says otherwise, and a length
// below zero makes the file unreadable. The storage and the package folder
// ("Files/Sounds.plist") are the test's own.
class SoundFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        namespace fs = std::filesystem;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::current_path() / (std::string(test->test_suite_name()) + "." + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "package" / "Files");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath((folder / "writable").string() + "/");
        files->setDefaultResourceRootPath((folder / "package").string());
        files->setSearchPaths({});
        restartProcess();
        srand48(0);
        trace.emplace(folder / "trace.jsonl");
    }

    void TearDown() override {
        trace.reset();
        forgetManagers();
        EngineFixture::TearDown();
    }

    // As after a kill: unflushed settings are lost, managers and sounds are gone.
    void restartProcess() {
        forgetManagers();
        engine::UserDefault::destroyInstance();
        freshAudio();
    }

    // No sound playing, nothing cached, lengths read from `lengths`.
    void freshAudio() {
        engine::AudioEngine::end();
        engine::AudioEngine::setLengthReader([this](const std::string& path) {
            auto found = lengths.find(path);
            return found == lengths.end() ? 10.0f : found->second;
        });
    }

    void writeSoundsPlist(const engine::ValueMap& content) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->writeStringToFile(engine::plist::write(content), (folder / "package/Files/Sounds.plist").string());
        files->purgeCachedEntries();
    }

    SoundManager& sound() { return *SoundManager::getInstance(); }

    static float volumeOf(int id) { return engine::AudioEngine::getVolume(id); }
    static engine::AudioEngine::AudioState stateOf(int id) { return engine::AudioEngine::getState(id); }

    // The sound calls since the previous look.
    std::vector<engine::testing::TracedSound> calls() {
        readTrace();
        std::vector<engine::testing::TracedSound> fresh(history.begin() + static_cast<long>(looked), history.end());
        looked = history.size();
        return fresh;
    }
    // The id of the newest sound started from the file, -1 when none was.
    int idOf(const std::string& file) {
        readTrace();
        for (auto it = history.rbegin(); it != history.rend(); ++it) {
            if (it->op == "play" && it->file == file) return it->id;
        }
        return -1;
    }

    std::filesystem::path folder;
    std::map<std::string, float> lengths;
    std::optional<engine::testing::SoundTrace> trace;

private:
    void readTrace() {
        auto fresh = trace->take();
        history.insert(history.end(), fresh.begin(), fresh.end());
    }

    std::vector<engine::testing::TracedSound> history;
    std::size_t looked = 0;

    static void forgetManagers() {
        SoundManager::destroyInstance();
        SettingsManager::destroyInstance();
        CharacterManager::destroyInstance();
        engine::AudioEngine::end();
    }
};
