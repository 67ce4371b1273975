/*
 * Tears down the process-wide singletons in one fixed order: the app's managers first, then the
 * platform's, then the engine's audio, director and frame cache.
 */
#include "support/CoreProcess.h"

#include "app/CharacterManager.h"
#include "app/CoinsManager.h"
#include "app/LevelManager.h"
#include "app/ScoreManager.h"
#include "app/SettingsManager.h"
#include "app/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "platform/ConfigManager.h"
#include "platform/InterstatialManager.h"

void forgetCoreProcess() {
    CharacterManager::destroyInstance();
    LevelManager::destroyInstance();
    ScoreManager::destroyInstance();
    CoinsManager::destroyInstance();
    SettingsManager::destroyInstance();
    SoundManager::destroyInstance();
    ConfigManager::destroyInstance();
    InterstatialManager::destroyInstance();
    engine::AudioEngine::end();
    engine::Director::reset();
    engine::SpriteFrameCache::destroyInstance();
    // Drained last, so that objects autoreleased during the steps above are let go here too.
    engine::AutoreleasePool::current().drain();
}
