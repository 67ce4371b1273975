#pragma once

#include "engine/base/RandomStream.h"
#include "engine/data/Value.h"
#include "engine/nodes/Node.h"

#include <string>
#include <vector>

// Takes the first occurrence of the id out of the list; nothing when absent.
void removeElement(std::vector<int>& ids, int id);

// Every sound of the game, one operation per sound. The manager keeps the ids
// it must reach later (to stop, pause, fade, resume or re-level them), runs the
// volume fades and the short replay guards on the scheduler with itself as
// target (it is a node that is never shown), and pauses what plays while the
// app is in the background. Engine thread only.
class SoundManager : public engine::Node {
public:
    static SoundManager* getInstance();
    // Forgets the manager; the next getInstance() builds a fresh one. Tests
    // start each case this way.
    static void destroyInstance();

    bool init() override;

    // The accents and the endless-run music draw from a stream of their own,
    // seeded with 0 when the manager is made, so a sound that plays or not
    // shifts no other draw of a run (and no game draw shifts the sounds).
    void seedRandomSounds(long seed) { soundStream_.reseed(seed); }

    // --- volumes: applied as given to what plays now and to what starts later
    void setBackgroundMusicVolume(float volume);
    void setEffectsMusicVolume(float volume);

    // --- music and ambience
    void playMenuBgMusic();
    void stopMenuBgMusic();
    void playGameplayBGMusic(int level);
    void stopGameplayBGMusic();
    void playMenuBgSound();
    void stopMenuBgSound();
    void playGameplayBgSound(int kind);
    void stopGamePlayBgSound();
    void playMetalCrackSound(int kind);
    void stopMetalCrackSound();

    // --- the gameplay effects as a group (pause menu, end of a run)
    void stopGamePlayEffects();
    void pauseGamePlayEffects();
    void resumeGamePlayEffects();

    // --- interruptions
    void startVideoAds();
    void stopVideoAds();
    void pauseSoundOnAndroidDevice();
    void resumeSoundOnAndroidDevice();

    void playComicsSound();
    void stopComicsSound();

    // --- fades and their timer steps (the elapsed time is not used)
    void stopWithFade(int id);
    void pauseWithFade(int id);
    void repeatlyStop(float elapsed);
    void repeatlyPause(float elapsed);

    void preloadSoundsForLevel(int level);

    // --- plain one-shots of the menus and screens
    void playButtonSound();
    void playMapSlideUp();
    void playMapSlideDown();
    void playMapLevelButton();
    void playPauseMenuDownSound();
    void playPauseMenuUpSound();
    void playGameOverSlide();
    void playUnlockGoldBoxSound();
    void playUnlockCharacterSound();
    void playCharacterSlideSound();
    void playCharacterBuySound();
    void airTankSlide();
    void batterySlide();
    void engineSlide();
    void propellerSlide();
    void gunSlide();
    void playAirBallonBuySound();
    void playBatteryBuySound();
    void playEngineBuySound();
    void playPropellerBuySound();
    void playGunBuySound();
    void playDeclineSound();
    void playGoSound();

    // --- plain one-shots of play
    void playGreenFishBlowSound();
    void playBeetleShotSound();
    void playFlowerShotSound();
    void playExplosionSound();
    void playElectirictyExplosionSound();
    void playFishCrashSound();
    void playTopBorderCrashAnim();
    void playShieldCrashSound();
    void playPowerUpMagnetSound();
    void playPowerUpShieldSound();
    void playPowerUp2XSound();
    void playPowerUp4XSound();
    void playPowerUpBulletSound();
    void playRocketSound();
    void playShotgunSound();
    void playProgramRocketSound();
    void playAutomaticRocketSound();
    void playNoBulletSound();
    void playRedBulletExplosionSound();
    void playGreenBulletExplosionSound();
    void playBlueBulletExplosionSound();
    void playAutomaticBulletExplosionSound();
    void playTransformDeActivate();
    void playChickenJumpSound();
    void playChickenJumpDownSound();
    void playElephantCrashSound();
    void playElephantFlySound();
    void playPropellerTapSound();

    // --- tracked one-shots: they follow the pause menu until they end
    void playCoinSound();
    void playSpeedupFisheSound();
    void playElectricShockSound();
    void playAirShockSound();
    void playElectricFishSound();
    void playHiddenFishSound();
    void playMotherFishSound();
    void playMeduzaElectricFishSound();
    void playAmebaSound();
    void playRocketLaunchSound();
    void playPowerUpAccelerationSound();
    // Several alarms may sound at once; the caller keeps the id to stop its own.
    int playRocketAlarmSound();
    void stopRocketAlatmSound(int id);

    // --- guarded one-shots: at most one start per guard time
    void playPropellerKillSound();
    void playElephantEatSound();
    void playChickenKillSound();
    // Only while twelve or more coin sounds overlap.
    void playElephantCoinSound();
    void stopPropellerKillSound(float elapsed);
    void stopElephantEatSound(float elapsed);
    void stopChickenKillSound(float elapsed);
    void stopElephantCoinSound(float elapsed);

    // --- loops: a loop that already plays in its slot is not started again
    void playMoveEffectSound(int carType);
    void stopMoveEffectSound();
    void playPropellerMoveSound();
    void stopPropellerMoveSound();
    void playElephantMoveSound();
    void stopElephantMoveSound();
    void playChickenRunSound();
    void stopChickenRunSound();
    void playCrashBordersSound();
    void stopCrashBordersSound();
    void startShildLoopSound();
    void stopShildLoopSound();

    // --- other effects
    void playPowerupTimerSound();
    void stopPowerupTimerSound();
    // The kind's own sound follows 0.2 s later: 0 elephant, 1 propeller car, 2 chicken.
    void playTransformActivate(int kind);
    void playElephantTransformAnim(float elapsed);
    void playPropellerTransformAnim(float elapsed);
    void playChickenTransformAnim(float elapsed);

    ~SoundManager() override;

private:
    SoundManager() = default;

    // One of four, from the sound stream.
    unsigned randomQuarter() { return static_cast<unsigned>(soundStream_.next()) & 3u; }
    int playEffect(const std::string& file, bool loop = false);
    // Kept in `list` until it ends: the pause menu's effects, or the coins
    // that the elephant's coin sound counts.
    int playTracked(const char* file, std::vector<int> SoundManager::*list = &SoundManager::activeEffectIds);
    void playGuarded(int& slot, const char* file, float guardTime, void (SoundManager::*release)(float),
                     const char* timerKey);
    void startLoop(int& slot, const std::string& file);
    void stopLoop(int& slot, bool fade);
    void scheduleStep(void (SoundManager::*step)(float), float interval, unsigned repeat, float delay,
                      const char* key);
    void fadeStep(std::vector<int>& ids, double step, double floor, bool stop, const char* key);

    engine::RandomStream soundStream_;
    engine::ValueVector carSoundLists;
    engine::ValueVector levelSoundLists;
    // An empty slot holds the audio engine's invalid id, -1.
    int comicsSoundId = -1;
    int menuMusicId = -1;
    int gameplayMusicId = -1;
    int menuBgSoundId = -1;
    int gameplayBgSoundId = -1;
    int metalCrackSoundId = -1;
    int moveEffectSoundId = -1;
    int propellerMoveSoundId = -1;
    int elephantMoveSoundId = -1;
    int chickenRunSoundId = -1;
    int chickenKillSoundId = -1;
    int elephantEatSoundId = -1;
    int elephantCoinSoundId = -1;
    int propellerKillSoundId = -1;
    int powerupTimerSoundId = -1;
    int crashBordersSoundId = -1;
    int shieldLoopSoundId = -1;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    std::vector<int> activeEffectIds;
    std::vector<int> coinSoundIds;
    std::vector<int> fadeOutIds;
    std::vector<int> fadePauseIds;
    std::vector<int> backgroundPausedIds;
    std::vector<std::string> soundFiles;
};
