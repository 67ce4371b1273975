/*
 * Plays the game's music, ambience and effects through the audio engine and keeps the ids it may
 * need to stop, pause or change in volume later. A sound that must not start twice has its own
 * slot, where INVALID_AUDIO_ID means free; gameplay loops are also listed in activeEffectIds,
 * which the group calls walk. Finish callbacks and timers free slots and list entries again. Menu
 * and gameplay sounds replace each other, the menu ones leaving by fades that run on the
 * scheduler. A slot and its list entry have to change together, or group calls reach ids that are
 * out of use.
 */
#include "app/SoundManager.h"

#include "app/CharacterManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/time/Scheduler.h"
#include "platform/SharedMediator.h"

#include <algorithm>
#include <iterator>

using engine::AudioEngine;

namespace {

// Null before the first getInstance() and again from the start of destroyInstance(); the finish
// callbacks test it for that reason.
SoundManager* instance = nullptr;

constexpr const char* kMenuMusic = "Sounds/Bg/menu.mp3";
// Each fade is scheduled and unscheduled under its own key. If the two shared one, the end of
// either fade would also end the timer of the other.
constexpr const char* kStopFadeTimer = "repeatlyStop";
constexpr const char* kPauseFadeTimer = "repeatlyPause";

bool isPlaying(int id) { return AudioEngine::getState(id) == AudioEngine::AudioState::PLAYING; }
bool isPaused(int id) { return AudioEngine::getState(id) == AudioEngine::AudioState::PAUSED; }

// Empties the slot, stopping what it holds; an empty slot stays out of the
// sound trace.
void stopSlot(int& slot) {
    if (slot == AudioEngine::INVALID_AUDIO_ID) return;
    AudioEngine::stop(slot);
    slot = AudioEngine::INVALID_AUDIO_ID;
}


// Finish callbacks go through the live instance: the audio engine may call
// back after the manager it was registered by has gone.
template <class Action>
void whenFinished(int id, Action action) {
    if (id == AudioEngine::INVALID_AUDIO_ID) return;
    // The ended id is handed on so that an action can tell its own sound from a newer one in the
    // same slot.
    AudioEngine::setFinishCallback(id, [action](int ended, const std::string&) {
        if (instance) action(*instance, ended);
    });
}

// Preloads an entry of a per-kind list, the last entry standing for every
// index past the end (negative ones too).
void preloadEntry(const engine::ValueVector& lists, int index) {
    // Without this, size() - 1 would wrap around on an empty list and the lookup would run past
    // its end.
    if (lists.empty()) return;
    // With four entries, index 2 stays 2 and index 6 becomes 3; -1 turns into a huge unsigned
    // number and so becomes 3 as well.
    std::size_t at = std::min<std::size_t>(static_cast<unsigned>(index), lists.size() - 1);
    for (const engine::Value& path : lists[at].asValueVector()) AudioEngine::preload(path.asString());
}

} // namespace

// Takes out the first match and keeps the order of the rest. An id that is not listed changes
// nothing, so a finish callback may arrive after its list has been cleared.
void removeElement(std::vector<int>& ids, int id) {
    auto found = std::find(ids.begin(), ids.end(), id);
    if (found != ids.end()) ids.erase(found);
}

// --- creation ---------------------------------------------------------------

SoundManager* SoundManager::getInstance() {
    if (!instance) {
        // The reference that comes with new belongs to the static pointer; destroyInstance() gives
        // it back.
        instance = new SoundManager();
        instance->init();
    }
    return instance;
}

void SoundManager::destroyInstance() {
    // The pointer is cleared before the release, so a callback that arrives during the teardown
    // finds no instance to act on.
    SoundManager* gone = instance;
    instance = nullptr;
    if (gone) gone->release();
}

SoundManager::~SoundManager() = default;

bool SoundManager::init() {
    if (!Node::init()) return false;
    // Kept for preloadSoundsForLevel(), which drops these files from the audio cache.
    soundFiles = SharedMediator::sharedMediator()->getContentsOfDirectoryAtPath("Sounds");
    engine::ValueMap sounds = engine::FileUtils::getInstance()->getValueMapFromFile("Files/Sounds.plist");
    // Each entry is itself a list of paths; the outer index is the car type here and the level in
    // the next list.
    carSoundLists = sounds["CarSounds"].asValueVector();
    levelSoundLists = sounds["LevelSounds"].asValueVector();
    return true;
}

// --- volumes ----------------------------------------------------------------

void SoundManager::setBackgroundMusicVolume(float volume) {
    // Stored for the tracks started later, then applied to those in the slots. A menu track in the
    // middle of its pause fade goes on fading from the new volume, as fadeStep reads the volume
    // back from the engine.
    musicVolume = volume;
    for (int id : {menuMusicId, gameplayMusicId}) {
        if (id != AudioEngine::INVALID_AUDIO_ID) AudioEngine::setVolume(id, volume);
    }
}

void SoundManager::setEffectsMusicVolume(float volume) {
    // Reaches the ambience, the accent and whatever is in activeEffectIds. Coins, guarded
    // one-shots and plain one-shots that are already sounding keep the volume they started with.
    effectsVolume = volume;
    for (int id : {menuBgSoundId, gameplayBgSoundId, metalCrackSoundId}) {
        if (id != AudioEngine::INVALID_AUDIO_ID) AudioEngine::setVolume(id, volume);
    }
    for (int id : activeEffectIds) AudioEngine::setVolume(id, volume);
}

// --- music --------------------------------------------------------------------

void SoundManager::playMenuBgMusic() {
    stopGameplayBGMusic();
    // A track that is still there carries on: starting another would leave
    // the first looping with nothing to stop it.
    if (isPaused(menuMusicId) || isPlaying(menuMusicId)) {
        // A pause fade may still be under way; left in the list, the track would be lowered again
        // at the next tick and paused soon after.
        std::erase(fadePauseIds, menuMusicId);
        AudioEngine::resume(menuMusicId);
        // The fade has lowered the track's own volume, so resuming alone would leave it almost
        // silent.
        AudioEngine::setVolume(menuMusicId, musicVolume);
        return;
    }
    menuMusicId = AudioEngine::play2d(kMenuMusic, true, musicVolume);
}

// The id stays in its slot, unlike in stopMenuBgSound(), so that playMenuBgMusic() can resume the
// same track.
void SoundManager::stopMenuBgMusic() { pauseWithFade(menuMusicId); }

void SoundManager::playGameplayBGMusic(int level) {
    // Indexed by level from 0: level 0 plays level-1.mp3 and level 2 plays level-5.mp3. A level
    // outside 0 to 7, such as -1 or 8, gets a random track instead, numbered 1 + randomQuarter().
    static const char* const kLevelMusic[] = {"Sounds/Bg/level-1.mp3", "Sounds/Bg/level-2.mp3",
                                              "Sounds/Bg/level-5.mp3", "Sounds/Bg/level-2.mp3",
                                              "Sounds/Bg/level-3.mp3", "Sounds/Bg/level-4.mp3",
                                              "Sounds/Bg/level-3.mp3", "Sounds/Bg/level-4.mp3"};
    // A track already in the slot carries on whatever level is asked for; stopGameplayBGMusic()
    // has to come first to change it.
    if (gameplayMusicId != AudioEngine::INVALID_AUDIO_ID) return;
    const std::string file = level >= 0 && level < static_cast<int>(std::size(kLevelMusic))
                                 ? std::string(kLevelMusic[level])
                                 : "Sounds/Bg/level-" + std::to_string(1 + randomQuarter()) + ".mp3";
    // This only starts the fade, so the menu track still sounds for a few steps under the new one.
    stopMenuBgMusic();
    gameplayMusicId = AudioEngine::play2d(file, true, musicVolume);
}

void SoundManager::stopGameplayBGMusic() { stopSlot(gameplayMusicId); }

// --- ambience -------------------------------------------------------------------

void SoundManager::playMenuBgSound() {
    if (menuBgSoundId != AudioEngine::INVALID_AUDIO_ID) return;
    // Also cuts a running accent, so no whale or crackle is carried over into the menu.
    stopGamePlayBgSound();
    menuBgSoundId = playEffect("Sounds/Menu_BG.wav", true);
}

void SoundManager::stopMenuBgSound() {
    if (menuBgSoundId == AudioEngine::INVALID_AUDIO_ID) return;
    // The fade works on the id, not on the slot, so the slot can be freed at once and a new
    // ambience can start while the old one dies away.
    stopWithFade(menuBgSoundId);
    menuBgSoundId = AudioEngine::INVALID_AUDIO_ID;
}

void SoundManager::playGameplayBgSound(int kind) {
    if (gameplayBgSoundId != AudioEngine::INVALID_AUDIO_ID) return;
    // The menu ambience fades out under the new one, while the opposite change in
    // playMenuBgSound() is a hard cut.
    stopMenuBgSound();
    gameplayBgSoundId = playEffect("Sounds/GamePlay_BG_" + std::to_string(kind) + ".wav", true);
}

void SoundManager::stopGamePlayBgSound() {
    stopSlot(gameplayBgSoundId);
    stopMetalCrackSound();
}

void SoundManager::playMetalCrackSound(int kind) {
    static const char* const kWhales[] = {"Sounds/Whale_1.mp3", "Sounds/Whale_3.mp3", "Sounds/Whale_4.mp3",
                                          "Sounds/Whale_5.mp3"};
    static const char* const kCrackles[] = {"Sounds/BG_Specs_1.mp3", "Sounds/BG_Specs_2.mp3", "Sounds/BG_Specs_3.mp3",
                                         "Sounds/BG_Specs_4.mp3"};
    if (metalCrackSoundId != AudioEngine::INVALID_AUDIO_ID) return;
    // Both tables have four entries, so randomQuarter() has to stay within 0 to 3.
    const unsigned pick = randomQuarter();
    // Kind 1 picks a whale; every other kind picks a crackle.
    metalCrackSoundId = playEffect(kind == 1 ? kWhales[pick] : kCrackles[pick]);
    // Only the accent that still holds the slot frees it.
    whenFinished(metalCrackSoundId, [](SoundManager& self, int ended) {
        // If the accent was stopped and another started before this call, the ids differ and the
        // newer accent keeps its slot.
        if (self.metalCrackSoundId == ended) self.metalCrackSoundId = AudioEngine::INVALID_AUDIO_ID;
    });
}

void SoundManager::stopMetalCrackSound() { stopSlot(metalCrackSoundId); }

// --- gameplay effects as a group ----------------------------------------------------

void SoundManager::stopGamePlayEffects() {
    // The loops, the powerup timer and the listed one-shots end here.
    for (int id : activeEffectIds) AudioEngine::stop(id);
    activeEffectIds.clear();
    // Coins and the guarded one-shots are not in activeEffectIds: they are only forgotten here and
    // play to their end.
    coinSoundIds.clear();
    // The slots have to read as free again. playPowerupTimerSound(), for one, looks only at the id
    // and would otherwise refuse to start the next time.
    for (int* slot : {&moveEffectSoundId, &propellerMoveSoundId, &elephantMoveSoundId, &chickenRunSoundId,
                      &elephantEatSoundId, &elephantCoinSoundId, &chickenKillSoundId, &propellerKillSoundId,
                      &powerupTimerSoundId, &crashBordersSoundId, &shieldLoopSoundId}) {
        *slot = AudioEngine::INVALID_AUDIO_ID;
    }
}

void SoundManager::pauseGamePlayEffects() {
    // Music, ambience, coins and plain one-shots are not in this list and play on, and so does a
    // loop that is already fading out.
    for (int id : activeEffectIds) AudioEngine::pause(id);
}

void SoundManager::resumeGamePlayEffects() {
    for (int id : activeEffectIds) AudioEngine::resume(id);
}

// --- interruptions ---------------------------------------------------------------------

void SoundManager::startVideoAds() {
    // The gameplay music slot decides which set of sounds is paused. stopVideoAds() asks the same
    // question, so that slot must not be filled or emptied between the two calls.
    if (gameplayMusicId == AudioEngine::INVALID_AUDIO_ID) {
        AudioEngine::pause(menuMusicId);
        AudioEngine::pause(menuBgSoundId);
        return;
    }
    AudioEngine::pause(gameplayMusicId);
    AudioEngine::pause(gameplayBgSoundId);
    if (metalCrackSoundId != AudioEngine::INVALID_AUDIO_ID) AudioEngine::pause(metalCrackSoundId);
}

void SoundManager::stopVideoAds() {
    if (gameplayMusicId == AudioEngine::INVALID_AUDIO_ID) {
        AudioEngine::resume(menuMusicId);
        AudioEngine::resume(menuBgSoundId);
        return;
    }
    AudioEngine::resume(gameplayMusicId);
    AudioEngine::resume(gameplayBgSoundId);
    if (metalCrackSoundId != AudioEngine::INVALID_AUDIO_ID) AudioEngine::resume(metalCrackSoundId);
}

void SoundManager::pauseSoundOnAndroidDevice() {
    std::vector<int> tracked = {menuMusicId,         gameplayMusicId,     menuBgSoundId,        gameplayBgSoundId,
                                metalCrackSoundId,   moveEffectSoundId,   propellerMoveSoundId, elephantMoveSoundId,
                                chickenRunSoundId,   elephantEatSoundId,  elephantCoinSoundId,  chickenKillSoundId,
                                propellerKillSoundId, powerupTimerSoundId, crashBordersSoundId, shieldLoopSoundId,
                                comicsSoundId};
    tracked.insert(tracked.end(), activeEffectIds.begin(), activeEffectIds.end());
    // What is paused already (pause menu, a finished pause fade, a video ad)
    // is not recorded, so it stays paused on return.
    for (int id : tracked) {
        // A running loop comes up twice, by its slot and through activeEffectIds. The second time
        // it is already paused, so it is recorded once.
        if (!isPlaying(id)) continue;
        AudioEngine::pause(id);
        // Added to what is there: a second pause before any resume finds these sounds paused, and
        // the first record survives.
        backgroundPausedIds.push_back(id);
    }
}

void SoundManager::resumeSoundOnAndroidDevice() {
    for (int id : backgroundPausedIds) AudioEngine::resume(id);
    backgroundPausedIds.clear();
}

// Plays at a fixed 1.0, outside both the music and the effects volume. The id is kept for
// stopComicsSound() and for the pause when the app goes to the background.
void SoundManager::playComicsSound() { comicsSoundId = AudioEngine::play2d("ComicsSpine/comics.mp3", false, 1.0f); }

void SoundManager::stopComicsSound() {
    AudioEngine::stop(comicsSoundId);
    comicsSoundId = AudioEngine::INVALID_AUDIO_ID;
}

// --- fades ---------------------------------------------------------------------------------

void SoundManager::stopWithFade(int id) {
    // The first entry starts the timer and later ones join it, each fading from its own volume.
    // fadeStep ends the timer once the list is empty.
    fadeOutIds.push_back(id);
    if (fadeOutIds.size() == 1) {
        scheduleStep(&SoundManager::repeatlyStop, 0.01f, engine::REPEAT_FOREVER, 0.0f, kStopFadeTimer);
    }
}

void SoundManager::pauseWithFade(int id) {
    // playMenuBgMusic() may take its id out again before the fade is done. If that empties the
    // list, the next tick finds nothing to lower and ends the timer.
    fadePauseIds.push_back(id);
    if (fadePauseIds.size() == 1) {
        scheduleStep(&SoundManager::repeatlyPause, 0.03f, engine::REPEAT_FOREVER, 0.0f, kPauseFadeTimer);
    }
}

// From the default 0.8, steps of 0.04 take about twenty ticks to reach silence; the sound is
// stopped once its volume falls below 0.
void SoundManager::repeatlyStop(float) { fadeStep(fadeOutIds, 0.04, 0.0, true, kStopFadeTimer); }

// From the default 0.28 the volume goes to 0.18, which is still above the floor, then to 0.08,
// which is below it, so the track is paused on the second tick.
void SoundManager::repeatlyPause(float) { fadeStep(fadePauseIds, 0.1, 0.1, false, kPauseFadeTimer); }

void SoundManager::fadeStep(std::vector<int>& ids, double step, double floor, bool stop, const char* key) {
    // Each entry standing in the list when the tick begins is lowered once,
    // also those after one that leaves; the list is compacted in place, as
    // this runs every frame of a fade.
    std::size_t kept = 0;
    // With ids 7, 8 and 9 where 8 drops below the floor, 7 stays in place, 9 moves to index 1 and
    // the list shrinks to two. Erasing inside the loop would shift 9 under the index and skip its
    // step.
    for (std::size_t at = 0; at < ids.size(); ++at) {
        const int id = ids[at];
        // Read back from the engine, so that each sound fades from where it stands and the list
        // needs no volumes of its own.
        const float volume = static_cast<float>(AudioEngine::getVolume(id) - step);
        AudioEngine::setVolume(id, volume);
        if (volume >= floor) {
            ids[kept++] = id;
        } else if (stop) {
            AudioEngine::stop(id);
        } else {
            AudioEngine::pause(id);
        }
    }
    ids.resize(kept);
    // The next stopWithFade() or pauseWithFade() then sees a list of one and schedules the timer
    // afresh.
    if (ids.empty()) getScheduler()->unschedule(key, this);
}

// A repeat of 0 with a delay gives one call after that delay, which the guards and the transform
// sounds use. The fades pass REPEAT_FOREVER and no delay, and run until fadeStep unschedules their
// key.
void SoundManager::scheduleStep(void (SoundManager::*step)(float), float interval, unsigned repeat, float delay,
                                const char* key) {
    // Straight on the scheduler: the manager is never on a scene, and a node
    // off the scene would have its timers held.
    getScheduler()->schedule([this, step](float elapsed) { (this->*step)(elapsed); }, this, interval, repeat, delay,
                             false, key);
}

// --- preloading -------------------------------------------------------------------------------

void SoundManager::preloadSoundsForLevel(int level) {
    // The cache is emptied before the preloading below; the other way round, the level's own
    // sounds would be dropped again.
    for (const std::string& file : soundFiles) {
        // The comparison is by exact text, so the menu track is spared only where the directory
        // listing spells its path as kMenuMusic does.
        if (file != kMenuMusic) AudioEngine::uncache(file);
    }
    preloadEntry(carSoundLists, CharacterManager::getInstance()->getSelectedCarType());
    preloadEntry(levelSoundLists, level);
}

// --- patterns --------------------------------------------------------------------------------

int SoundManager::playEffect(const std::string& file, bool loop) { return AudioEngine::play2d(file, loop, effectsVolume); }

// Starts a one-shot and keeps its id in the given list for as long as it sounds, so that group
// calls can reach it or the list can be counted. A sound that fails to start is never listed, as
// no finish callback would come to take it out.
int SoundManager::playTracked(const char* file, std::vector<int> SoundManager::*list) {
    const int id = playEffect(file);
    if (id == AudioEngine::INVALID_AUDIO_ID) return id;
    (this->*list).push_back(id);
    // The list is captured as a pointer to member, not as a reference, so the callback works on
    // whichever instance is live when the sound ends.
    whenFinished(id, [list](SoundManager& self, int ended) { removeElement(self.*list, ended); });
    return id;
}

// Uses the slot as a lock against bursts of the same sound. With a guard of 0.08 s, a first call
// plays, a call 0.05 s later is ignored and one 0.1 s later plays again, even if the first sound
// has not ended. The lock is released by time, not by a finish callback, so copies may overlap
// after the guard.
void SoundManager::playGuarded(int& slot, const char* file, float guardTime, void (SoundManager::*release)(float),
                               const char* timerKey) {
    if (slot != AudioEngine::INVALID_AUDIO_ID) return;
    scheduleStep(release, 0.0f, 0, guardTime, timerKey);
    // If this fails to start, the slot stays free and the next call tries again at once.
    slot = playEffect(file);
}

// Starts a loop unless the slot already holds a live one, and lists it for the group calls. May be
// called repeatedly while the movement lasts.
void SoundManager::startLoop(int& slot, const std::string& file) {
    // The engine's state is asked, not just the id, so a slot whose loop has ended is filled
    // again. A paused loop counts as live and is left paused; resumeGamePlayEffects() wakes it.
    if (isPlaying(slot) || isPaused(slot)) return;
    // The slot may still hold the id of a loop that has ended; once overwritten, that id could no
    // longer be found in the list.
    removeElement(activeEffectIds, slot);
    slot = playEffect(file, true);
    if (slot != AudioEngine::INVALID_AUDIO_ID) activeEffectIds.push_back(slot);
}

void SoundManager::stopLoop(int& slot, bool fade) {
    if (slot == AudioEngine::INVALID_AUDIO_ID) return;
    // Taken out before the fade begins, so that setEffectsMusicVolume() cannot raise a loop that
    // is dying away and pauseGamePlayEffects() cannot freeze it halfway.
    removeElement(activeEffectIds, slot);
    if (fade) {
        stopWithFade(slot);
    } else {
        AudioEngine::stop(slot);
    }
    // Freed even while the old loop is fading, so startLoop() can begin a new one at once and the
    // two overlap briefly.
    slot = AudioEngine::INVALID_AUDIO_ID;
}

// --- plain one-shots ---------------------------------------------------------------------------

void SoundManager::playButtonSound() { playEffect("Sounds/Button_3.mp3"); }
// The plain one-shots drop the id they get, so nothing here can stop or pause them or change their
// volume once they have started.
void SoundManager::playMapSlideUp() { playEffect("Sounds/Map_Slide_Up.mp3"); }
void SoundManager::playMapSlideDown() { playEffect("Sounds/Map_Slide_Down.mp3"); }
void SoundManager::playMapLevelButton() { playEffect("Sounds/Yellow_Button_1.mp3"); }
void SoundManager::playPauseMenuDownSound() { playEffect("Sounds/Pause_Whoosh_1.mp3"); }
void SoundManager::playPauseMenuUpSound() { playEffect("Sounds/Pause_Whoosh_2.mp3"); }
void SoundManager::playGameOverSlide() { playEffect("Sounds/Death_Slide.mp3"); }
void SoundManager::playUnlockGoldBoxSound() { playEffect("Sounds/Coins_Treasure.mp3"); }
void SoundManager::playUnlockCharacterSound() { playEffect("Sounds/Unlock_Character.mp3"); }
void SoundManager::playCharacterSlideSound() { playEffect("Sounds/Shop_Light_Box_Slide.mp3"); }
void SoundManager::playCharacterBuySound() { playEffect("Sounds/shop_Light_Box_Buy.mp3"); }
void SoundManager::airTankSlide() { playEffect("Sounds/Shop_Air_Balloon_Slide.mp3"); }
void SoundManager::batterySlide() { playEffect("Sounds/Shop_Light_Box_Slide.mp3"); }
void SoundManager::engineSlide() { playEffect("Sounds/Shop_Engine_Slide.mp3"); }
void SoundManager::propellerSlide() { playEffect("Sounds/Shop_Propeller_Slide.mp3"); }
void SoundManager::gunSlide() { playEffect("Sounds/Shop_Gun_Slide.mp3"); }
void SoundManager::playAirBallonBuySound() { playEffect("Sounds/Shop_Air_Baloon_Buy.mp3"); }
void SoundManager::playBatteryBuySound() { playEffect("Sounds/Shop_Battery_Buy.mp3"); }
void SoundManager::playEngineBuySound() { playEffect("Sounds/Shopt_engine_Buy.mp3"); }
void SoundManager::playPropellerBuySound() { playEffect("Sounds/Shop_Propeller_Buy.mp3"); }
void SoundManager::playGunBuySound() { playEffect("Sounds/Shop_Gun_Buy.mp3"); }
void SoundManager::playDeclineSound() { playEffect("Sounds/Decline.mp3"); }
void SoundManager::playGoSound() { playEffect("Sounds/Go_Button.mp3"); }

// The gameplay sounds in this group are not listed in activeEffectIds either:
// stopGamePlayEffects() lets them play out.
void SoundManager::playGreenFishBlowSound() { playEffect("Sounds/FatFish_2.mp3"); }
void SoundManager::playBeetleShotSound() { playEffect("Sounds/Mrgvali_tevzi_Shot.mp3"); }
void SoundManager::playFlowerShotSound() { playEffect("Sounds/Pink_Medusa_Shot.mp3"); }
void SoundManager::playExplosionSound() { playEffect("Sounds/Rocket_Explosion.mp3"); }
void SoundManager::playElectirictyExplosionSound() { playEffect("Sounds/Barierze_Afetqeba.mp3"); }
void SoundManager::playFishCrashSound() { playEffect("Sounds/Shejaxeba_1.mp3"); }
void SoundManager::playTopBorderCrashAnim() { playEffect("Sounds/Shejaxeba_4.mp3"); }
void SoundManager::playShieldCrashSound() { playEffect("Sounds/shield-crash.mp3"); }
void SoundManager::playPowerUpMagnetSound() { playEffect("Sounds/powerup-magnet.mp3"); }
void SoundManager::playPowerUpShieldSound() { playEffect("Sounds/powerup-shield.mp3"); }
void SoundManager::playPowerUp2XSound() { playEffect("Sounds/powerup-2x.mp3"); }
void SoundManager::playPowerUp4XSound() { playEffect("Sounds/powerup-2x.mp3"); }
void SoundManager::playPowerUpBulletSound() { playEffect("Sounds/powerup-bullet.mp3"); }
void SoundManager::playRocketSound() { playEffect("Sounds/Rocket_Launch_1.mp3"); }
void SoundManager::playShotgunSound() { playEffect("Sounds/Rocket_Launch_2.mp3"); }
void SoundManager::playProgramRocketSound() { playEffect("Sounds/Rocket_Launch_3.mp3"); }
void SoundManager::playAutomaticRocketSound() { playEffect("Sounds/Rocket_Launch_4.mp3"); }
void SoundManager::playNoBulletSound() { playEffect("Sounds/no-bullets.mp3"); }
void SoundManager::playRedBulletExplosionSound() { playEffect("Sounds/Rocket_Explosion_1.mp3"); }
void SoundManager::playGreenBulletExplosionSound() { playEffect("Sounds/Rocket_Explosion_2.mp3"); }
void SoundManager::playBlueBulletExplosionSound() { playEffect("Sounds/Rocket_Explosion_3.mp3"); }
void SoundManager::playAutomaticBulletExplosionSound() { playEffect("Sounds/Rocket_Explosion_3.mp3"); }
void SoundManager::playTransformDeActivate() { playEffect("Sounds/General_Transform_Deactivate.mp3"); }
void SoundManager::playChickenJumpSound() { playEffect("Sounds/Zombie_Jump.mp3"); }
void SoundManager::playChickenJumpDownSound() { playEffect("Sounds/Zombie_Jump_Down.mp3"); }
void SoundManager::playElephantCrashSound() { playEffect("Sounds/Elephant_Crash.mp3"); }
void SoundManager::playElephantFlySound() { playEffect("Sounds/Flying_Elephant_Tap_Wing.mp3"); }
void SoundManager::playPropellerTapSound() { playEffect("Sounds/Propeller_Tap.mp3"); }

// --- tracked one-shots ----------------------------------------------------------------------------

void SoundManager::playCoinSound() { playTracked("Sounds/Coin_1.mp3", &SoundManager::coinSoundIds); }
void SoundManager::playSpeedupFisheSound() { playTracked("Sounds/Achqareba.mp3"); }
void SoundManager::playElectricShockSound() { playTracked("Sounds/Electric_Shock_2.mp3"); }
void SoundManager::playAirShockSound() { playTracked("Sounds/Air_Fish_Shejaxeba.mp3"); }
void SoundManager::playElectricFishSound() { playTracked("Sounds/El_Fish_01.mp3"); }
void SoundManager::playHiddenFishSound() { playTracked("Sounds/Hidden_Fish_01.mp3"); }
void SoundManager::playMotherFishSound() { playTracked("Sounds/Blue_Fish_Shot.mp3"); }
void SoundManager::playMeduzaElectricFishSound() { playTracked("Sounds/Medusa_01.mp3"); }
void SoundManager::playAmebaSound() { playTracked("Sounds/Electric_Fish_Spark_1.mp3"); }
void SoundManager::playRocketLaunchSound() { playTracked("Sounds/Rocket_Launch.mp3"); }
void SoundManager::playPowerUpAccelerationSound() { playTracked("Sounds/powerup-accelerate.mp3"); }
// Hands the id to the caller, since several alarms may sound at once and there is no slot for
// them; stopRocketAlatmSound() needs it back.
int SoundManager::playRocketAlarmSound() { return playTracked("Sounds/Rocket_Alarm.mp3"); }

// Expects the id returned by playRocketAlarmSound(). Stopping and delisting go together, so that
// later group calls do not touch a stopped sound.
void SoundManager::stopRocketAlatmSound(int id) {
    AudioEngine::stop(id);
    removeElement(activeEffectIds, id);
}

// --- guarded one-shots -----------------------------------------------------------------------------

void SoundManager::playPropellerKillSound() {
    playGuarded(propellerKillSoundId, "Sounds/Propeller_Kill.mp3", 0.08f, &SoundManager::stopPropellerKillSound,
                "stopPropellerKillSound");
}

void SoundManager::playElephantEatSound() {
    playGuarded(elephantEatSoundId, "Sounds/Flurp_Fish_Suck.mp3", 0.08f, &SoundManager::stopElephantEatSound,
                "stopElephantEatSound");
}

void SoundManager::playChickenKillSound() {
    playGuarded(chickenKillSoundId, "Sounds/Zombie_Kill.mp3", 0.08f, &SoundManager::stopChickenKillSound,
                "stopChickenKillSound");
}

void SoundManager::playElephantCoinSound() {
    // Coins leave coinSoundIds as they end, so the size is the number of coins sounding together:
    // eleven are not enough, the twelfth lets this sound through, at most once a second.
    if (coinSoundIds.size() <= 11) return;
    playGuarded(elephantCoinSoundId, "Sounds/Elephant_Coin.mp3", 1.0f, &SoundManager::stopElephantCoinSound,
                "stopElephantCoinSound");
}

// Like the three below, called by the guard timer: it frees the slot and leaves the sound playing.
void SoundManager::stopPropellerKillSound(float) { propellerKillSoundId = AudioEngine::INVALID_AUDIO_ID; }
void SoundManager::stopElephantEatSound(float) { elephantEatSoundId = AudioEngine::INVALID_AUDIO_ID; }
void SoundManager::stopChickenKillSound(float) { chickenKillSoundId = AudioEngine::INVALID_AUDIO_ID; }
void SoundManager::stopElephantCoinSound(float) { elephantCoinSoundId = AudioEngine::INVALID_AUDIO_ID; }

// --- loops --------------------------------------------------------------------------------------------

void SoundManager::playMoveEffectSound(int carType) {
    static const char* const kMoveLoops[] = {"Sounds/Move/Movement_Loop_5.wav", "Sounds/Move/Movement_Loop_3.wav",
                                             "Sounds/Move/Movement_Loop_4.wav"};
    // Only car types 0 to 2 have a loop; any other type stays silent and leaves a running loop
    // alone.
    if (carType < 0 || carType >= static_cast<int>(std::size(kMoveLoops))) return;
    // While a loop is live, another car type does not replace it; stopMoveEffectSound() has to
    // free the slot first.
    startLoop(moveEffectSoundId, kMoveLoops[carType]);
}

// Movement loops fade out, as a hard cut in a steady sound would be heard; the border and shield
// loops below are cut at once.
void SoundManager::stopMoveEffectSound() { stopLoop(moveEffectSoundId, true); }
void SoundManager::playPropellerMoveSound() { startLoop(propellerMoveSoundId, "Sounds/Propeller_Movement_Loop.wav"); }
void SoundManager::stopPropellerMoveSound() { stopLoop(propellerMoveSoundId, true); }
void SoundManager::playElephantMoveSound() { startLoop(elephantMoveSoundId, "Sounds/Elephant_Swim_Loop.wav"); }
void SoundManager::stopElephantMoveSound() { stopLoop(elephantMoveSoundId, true); }
void SoundManager::playChickenRunSound() { startLoop(chickenRunSoundId, "Sounds/Zombie_Walk_Loop.wav"); }
void SoundManager::stopChickenRunSound() { stopLoop(chickenRunSoundId, true); }
void SoundManager::playCrashBordersSound() { startLoop(crashBordersSoundId, "Sounds/Xaxuni_Loop.wav"); }
void SoundManager::stopCrashBordersSound() { stopLoop(crashBordersSoundId, false); }
void SoundManager::startShildLoopSound() { startLoop(shieldLoopSoundId, "Sounds/shield-loop.wav"); }
void SoundManager::stopShildLoopSound() { stopLoop(shieldLoopSoundId, false); }

// --- other effects ------------------------------------------------------------------------------------

void SoundManager::playPowerupTimerSound() {
    // One countdown at a time: a call while it sounds neither restarts nor extends it.
    if (powerupTimerSoundId != AudioEngine::INVALID_AUDIO_ID) return;
    powerupTimerSoundId = playEffect("Sounds/Powerup-Timer.mp3");
    if (powerupTimerSoundId == AudioEngine::INVALID_AUDIO_ID) return;
    whenFinished(powerupTimerSoundId, [](SoundManager& self, int ended) {
        // The sound is held both in the list and in the slot. The list entry goes in any case, the
        // slot only if it still holds this sound.
        removeElement(self.activeEffectIds, ended);
        if (self.powerupTimerSoundId == ended) self.powerupTimerSoundId = AudioEngine::INVALID_AUDIO_ID;
    });
    activeEffectIds.push_back(powerupTimerSoundId);
}

void SoundManager::stopPowerupTimerSound() {
    // Has to come before stopSlot(), which overwrites the id that is looked up here.
    removeElement(activeEffectIds, powerupTimerSoundId);
    stopSlot(powerupTimerSoundId);
}

void SoundManager::playTransformActivate(int kind) {
    // Common to all kinds and played at once; kinds 0 to 2 add their own sound 0.2 s later, and
    // other kinds have no second part.
    playEffect("Sounds/General_Transformation.mp3");
    switch (kind) {
    // Each kind has its own timer key, so a pending sound of one kind is not displaced by another
    // kind.
    case 0: scheduleStep(&SoundManager::playElephantTransformAnim, 0.0f, 0, 0.2f, "playElephantTransformAnim"); break;
    case 1: scheduleStep(&SoundManager::playPropellerTransformAnim, 0.0f, 0, 0.2f, "playPropellerTransformAnim"); break;
    case 2: scheduleStep(&SoundManager::playChickenTransformAnim, 0.0f, 0, 0.2f, "playChickenTransformAnim"); break;
    default: break;
    }
}

// These three run from the timers set above; they take the effects volume as it stands then, not
// as it was when the transformation began.
void SoundManager::playElephantTransformAnim(float) { playEffect("Sounds/Transform_Slurp_Fish.mp3"); }
void SoundManager::playPropellerTransformAnim(float) { playEffect("Sounds/Propeller_Transform.mp3"); }
void SoundManager::playChickenTransformAnim(float) { playEffect("Sounds/Zombie_Transform.mp3"); }
