#include "app/GameRandom.h"
#include "app/SystemRandom.h"
#include "app/flow/AppDelegate.h"
#include "app/flow/GameManager.h"
#include "app/flow/ServedDownloads.h"
#include "engine/jni/AndroidLog.h"

// The delegate registers itself with the engine and lives as long as the process.
extern "C" void engine_library_entry(void* /*jniEnv*/) {
    engine::androidLog(engine::ANDROID_LOG_DEBUG, "main", "native library loaded, creating the application");
    new AppDelegate();
}

// The host fixes the seed of the game's draws before the start hook runs,
// and that of the system's source, so that a scripted run repeats itself.
extern "C" void game_set_start_seed(long seed) {
    GameRandom::setStartSeed(seed);
    SystemRandom::fixSeed(seed);
}

// The host opens a level's run in place of the first screen.
extern "C" void game_set_start_level(int levelIndex) { AppDelegate::setStartLevel(levelIndex); }

// The host answers downloads from local files in place of the Java service.
extern "C" void game_serve_download(const char* url, const char* file) { serveDownload(url, file); }

// The host stops with an error when the first screen asked for could not be
// built, or when no screen is left to show.
extern "C" int game_first_screen_failed() { return GameManager::getInstance()->firstSceneFailed() ? 1 : 0; }
extern "C" int game_is_stranded() { return GameManager::getInstance()->isStranded() ? 1 : 0; }
