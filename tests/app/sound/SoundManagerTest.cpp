/*
 * Drives the sound manager through its public calls and judges it by the audio engine: cases play
 * sounds, advance time frame by frame, then read an id's state and volume or the calls traced
 * since calls() last emptied the record. A stopped id reads as State::ERROR, while idOf gives the
 * newest id of a file, or -1 when it has not played. Fades, guards and sound lengths run on frame
 * time, so frame counts are chosen to fall clearly before or after a deadline. The preload cases
 * at the end compare the files preloaded with the lists of a sounds plist.
 */
#include "SoundFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::Value;
using engine::ValueVector;
using engine::testing::TracedSound;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using State = AudioEngine::AudioState;

// One frame of this length is one step of a stop fade, which takes 0.04 off the volume: 0.1 goes
// to 0.06, to 0.02 and then to 0, where the sound is stopped.
constexpr float kStopTick = 0.01f;
// One frame of this length is one step of a pause fade, which takes 0.1 off: 0.55 comes down to
// 0.05 in five steps and is paused there, since a sixth would pass zero.
constexpr float kPauseTick = 0.03f;

// Fades compute in double and store floats: a few float steps of slack.
auto volumesAre(std::vector<float> expected) { return ::testing::Pointwise(::testing::FloatNear(1e-6f), expected); }

class SoundManagerTest : public SoundFixture {
protected:
    // The volume after each tick of a fade until the sound leaves its state;
    // the first frame after a fade starts only starts its timer.
    std::vector<float> fadeVolumes(int id, float tick, State whileIn = State::PLAYING) {
        std::vector<float> volumes;
        runFrames(1, tick);
        // The state is read before the tick and the volume after it, so the list ends with the
        // tick that stopped or paused the sound. The cap of 20 ticks keeps a fade that does not
        // end from hanging the test.
        for (int ticks = 0; ticks < 20 && stateOf(id) == whileIn; ++ticks) {
            runFrames(1, tick);
            volumes.push_back(volumeOf(id));
        }
        return volumes;
    }
};

TEST_F(SoundManagerTest, IsOneInstanceMadeOnFirstUse) {
    EXPECT_EQ(SoundManager::getInstance(), SoundManager::getInstance());
}

// The music volume reaches the music, and the effects volume reaches the ambience and the movement
// loop. The four one-shot sounds keep the full volume they started with.
TEST_F(SoundManagerTest, VolumesReachWhatTheyGovernAndNothingElse) {
    sound().playMenuBgMusic();
    sound().playMenuBgSound();
    sound().playMoveEffectSound(kCarYellow);
    sound().playCoinSound();
    sound().playPropellerKillSound();
    sound().playButtonSound();
    sound().playComicsSound();
    const int music = idOf("Sounds/Bg/menu.mp3");
    const int ambience = idOf("Sounds/Menu_BG.wav");
    const int loop = idOf("Sounds/Move/Movement_Loop_5.wav");
    const int untouched[] = {idOf("Sounds/Coin_1.mp3"), idOf("Sounds/Propeller_Kill.mp3"),
                             idOf("Sounds/Button_3.mp3"), idOf("ComicsSpine/comics.mp3")};

    sound().setBackgroundMusicVolume(0.28f);
    sound().setEffectsMusicVolume(0.5f);

    EXPECT_FLOAT_EQ(volumeOf(music), 0.28f);
    EXPECT_FLOAT_EQ(volumeOf(ambience), 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(loop), 0.5f);
    for (int id : untouched) EXPECT_FLOAT_EQ(volumeOf(id), 1.0f) << id;

    // Music that starts after the change takes the stored volume too, so the setting must be
    // remembered and not just applied to what is playing.
    sound().playGameplayBGMusic(0);
    EXPECT_FLOAT_EQ(volumeOf(idOf("Sounds/Bg/level-1.mp3")), 0.28f);
}

TEST_F(SoundManagerTest, MenuMusicResumesTheSameTrackAfterItsFade) {
    sound().setBackgroundMusicVolume(0.55f);
    sound().playMenuBgMusic();
    const int music = idOf("Sounds/Bg/menu.mp3");
    sound().stopMenuBgMusic();
    EXPECT_THAT(fadeVolumes(music, kPauseTick), volumesAre({0.45f, 0.35f, 0.25f, 0.15f, 0.05f}));
    EXPECT_EQ(stateOf(music), State::PAUSED);

    // Drops the calls made so far. The loop at the end then proves that the paused track was
    // resumed under its old id, as a restart would show up as a "play".
    calls();
    sound().playMenuBgMusic();
    EXPECT_EQ(stateOf(music), State::PLAYING);
    EXPECT_FLOAT_EQ(volumeOf(music), 0.55f);
    for (const auto& call : calls()) EXPECT_NE(call.op, "play") << call;
}

// Starting the menu music again while it plays would leave the first track
// looping with nothing to stop it.
TEST_F(SoundManagerTest, MenuMusicThatStillPlaysCarriesOn) {
    sound().setBackgroundMusicVolume(0.5f);
    sound().playMenuBgMusic();
    const int music = idOf("Sounds/Bg/menu.mp3");
    sound().playMenuBgMusic();
    sound().stopMenuBgMusic();
    // The first frame starts the fade's timer and two ticks follow, so the music stands at 0.3
    // when it is asked for again.
    runFrames(3, kPauseTick);  // half-way down
    sound().playMenuBgMusic();
    // Long enough for the fade to reach its pause if it were still pending. Playing again has to
    // withdraw the fade as well as restore the volume.
    runFrames(10, kPauseTick);

    EXPECT_EQ(idOf("Sounds/Bg/menu.mp3"), music);
    EXPECT_EQ(stateOf(music), State::PLAYING);
    EXPECT_FLOAT_EQ(volumeOf(music), 0.5f);
}

TEST_F(SoundManagerTest, LevelMusicFollowsTheLevelAndStaysOnceSet) {
    // The track for each level from 0 to 7, by index. Level numbers outside this table, negative
    // ones included, may get any of tracks 1 to 4, so those are matched by pattern.
    const char* const byLevel[] = {"level-1", "level-2", "level-5", "level-2", "level-3", "level-4", "level-3",
                                   "level-4"};
    for (int level = 0; level < 8; ++level) {
        sound().playGameplayBGMusic(level);
        EXPECT_EQ(calls().back().file, std::string("Sounds/Bg/") + byLevel[level] + ".mp3") << level;
        // The music has to be stopped before the next level is tried: while gameplay music is set,
        // a further play call is ignored whatever its level, as the end of this test shows.
        sound().stopGameplayBGMusic();
    }
    for (int level : {8, 12, -1}) {
        sound().playGameplayBGMusic(level);
        EXPECT_THAT(calls().back().file, ::testing::MatchesRegex("Sounds/Bg/level-[1-4]\\.mp3")) << level;
        sound().stopGameplayBGMusic();
    }

    sound().playMenuBgMusic();
    const int menu = idOf("Sounds/Bg/menu.mp3");
    sound().playGameplayBGMusic(0);
    calls();
    sound().playGameplayBGMusic(2);
    EXPECT_THAT(calls(), IsEmpty());
    // One frame starts the timer and one tick takes 0.1 off the full volume. Had the ignored call
    // added a second fade of the menu music, 0.8 would be left.
    runFrames(2, kPauseTick);
    EXPECT_FLOAT_EQ(volumeOf(menu), 0.9f);  // one pause fade, not two
}

TEST_F(SoundManagerTest, AmbienceHandsOverBetweenMenuAndPlay) {
    // A low volume keeps the fade short: from 0.1 the menu ambience is gone after three ticks of
    // 0.04.
    sound().setEffectsMusicVolume(0.1f);
    sound().playMenuBgSound();
    const int menu = idOf("Sounds/Menu_BG.wav");
    sound().playMenuBgSound();
    sound().playGameplayBgSound(1);
    const int gameplay = idOf("Sounds/GamePlay_BG_1.wav");
    EXPECT_THAT(fadeVolumes(menu, kStopTick), volumesAre({0.06f, 0.02f, 0.0f}));
    EXPECT_EQ(stateOf(menu), State::ERROR);

    sound().playMetalCrackSound(1);
    const int accent = calls().back().id;
    // No frame runs between this call and the checks, so the gameplay ambience and the accent must
    // stop at once, without a fade. The menu ambience was stopped earlier and not paused, so it
    // comes back under a new id.
    sound().playMenuBgSound();
    EXPECT_EQ(stateOf(gameplay), State::ERROR);
    EXPECT_EQ(stateOf(accent), State::ERROR);
    EXPECT_NE(idOf("Sounds/Menu_BG.wav"), menu);
}

TEST_F(SoundManagerTest, OneAccentPlaysAtATime) {
    // The accent's file is picked from four, so each candidate gets the same length and the timing
    // below holds whichever one plays.
    lengths = {{"Sounds/Whale_1.mp3", 0.5f}, {"Sounds/Whale_3.mp3", 0.5f}, {"Sounds/Whale_4.mp3", 0.5f},
               {"Sounds/Whale_5.mp3", 0.5f}};
    sound().playMetalCrackSound(1);
    const auto first = calls();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_THAT(first[0].file, ::testing::MatchesRegex("Sounds/Whale_[1345]\\.mp3"));
    sound().playMetalCrackSound(1);
    EXPECT_THAT(calls(), IsEmpty());

    // 40 frames are about 0.67 s, past the accent's 0.5 s. Its finish has to free the slot, or the
    // next call would be ignored like the one above.
    runFrames(40);  // the accent ends
    sound().playMetalCrackSound(2);
    const auto next = calls();
    ASSERT_FALSE(next.empty());
    EXPECT_THAT(next.back().file, ::testing::MatchesRegex("Sounds/BG_Specs_[1-4]\\.mp3"));
}

// A finish can arrive after its slot has moved on to a newer sound; here the
// sounds of a forgotten manager end while the new one's play.
TEST_F(SoundManagerTest, ALateFinishLeavesASlotThatMovedOnAlone) {
    lengths = {{"Sounds/Whale_1.mp3", 0.5f}, {"Sounds/Whale_3.mp3", 0.5f}, {"Sounds/Whale_4.mp3", 0.5f},
               {"Sounds/Whale_5.mp3", 0.5f}, {"Sounds/Powerup-Timer.mp3", 0.5f}};
    sound().playMetalCrackSound(1);
    sound().playPowerupTimerSound();
    // The old sounds are 0.25 s into their 0.5 s when the manager is destroyed. They play on in
    // the engine, and after 18 more frames, at 0.55 s, they finish while the new countdown is only
    // 0.3 s in.
    runFrames(15);
    SoundManager::destroyInstance();
    sound().playMetalCrackSound(2);
    sound().playPowerupTimerSound();
    runFrames(18);  // the first two have ended, the new countdown has not

    // If a late finish had cleared a slot without comparing ids, these two calls would find it
    // empty and start a second sound over the one still playing.
    calls();
    sound().playMetalCrackSound(2);
    sound().playPowerupTimerSound();
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(SoundManagerTest, StopFadesLowerEverySoundOncePerTick) {
    sound().playMenuBgSound();
    sound().playMoveEffectSound(kCarYellow);
    const int first = idOf("Sounds/Menu_BG.wav");
    const int second = idOf("Sounds/Move/Movement_Loop_5.wav");
    // The volumes are set straight on the engine so that the fades end at different ticks, 0.1
    // after three and 0.18 after five. The end of the first must not make the second skip a step
    // or take one twice.
    AudioEngine::setVolume(first, 0.1f);
    AudioEngine::setVolume(second, 0.18f);
    sound().stopMenuBgSound();
    sound().stopMoveEffectSound();

    runFrames(1, kStopTick);
    std::vector<float> firstVolumes, secondVolumes;
    // Both volumes are read in the same frames, so the count is fixed here. A sound that has
    // already stopped reads as 0, which fills the rest of the shorter list.
    for (int tick = 0; tick < 5; ++tick) {
        runFrames(1, kStopTick);
        firstVolumes.push_back(volumeOf(first));
        secondVolumes.push_back(volumeOf(second));
    }
    EXPECT_THAT(firstVolumes, volumesAre({0.06f, 0.02f, 0.0f, 0.0f, 0.0f}));
    EXPECT_THAT(secondVolumes, volumesAre({0.14f, 0.10f, 0.06f, 0.02f, 0.0f}));
    EXPECT_EQ(stateOf(first), State::ERROR);
    EXPECT_EQ(stateOf(second), State::ERROR);
}

TEST_F(SoundManagerTest, AnIdFadedTwiceIsLoweredTwicePerTick) {
    sound().setBackgroundMusicVolume(0.55f);
    sound().playMenuBgMusic();
    const int music = idOf("Sounds/Bg/menu.mp3");
    sound().stopMenuBgMusic();
    // The second stop adds another fade entry for the same id. Each entry takes 0.1 per tick, so
    // 0.55 goes to 0.35 and 0.15; in the third tick one entry reaches 0.05 and the other takes the
    // rest.
    sound().stopMenuBgMusic();
    EXPECT_THAT(fadeVolumes(music, kPauseTick), volumesAre({0.35f, 0.15f, 0.0f}));
    EXPECT_EQ(stateOf(music), State::PAUSED);
    // both entries left: the timer is gone and the track stays as it is
    sound().setBackgroundMusicVolume(0.55f);
    runFrames(5, kPauseTick);
    EXPECT_FLOAT_EQ(volumeOf(music), 0.55f);
}

TEST_F(SoundManagerTest, GuardsLetASoundStartAtMostOncePerGuardTime) {
    struct Guard {
        const char* name;
        void (SoundManager::*play)();
        const char* file;
        int framesTooSoon;
        int framesLater;
    };
    const Guard guards[] = {
        {"propeller kill", &SoundManager::playPropellerKillSound, "Sounds/Propeller_Kill.mp3", 3, 6},  // 0.05 s, 0.1 s
        {"elephant eat", &SoundManager::playElephantEatSound, "Sounds/Flurp_Fish_Suck.mp3", 3, 6},
        {"chicken kill", &SoundManager::playChickenKillSound, "Sounds/Zombie_Kill.mp3", 3, 6},
    };
    for (const Guard& guard : guards) {
        SCOPED_TRACE(guard.name);
        calls();
        (sound().*guard.play)();
        runFrames(guard.framesTooSoon);
        (sound().*guard.play)();
        // Two play calls were made but one was traced: the second came 0.05 s after the first and
        // was dropped. Reading the calls here also empties the record for the next check.
        EXPECT_EQ(calls().size(), 1u);
        // Runs just the difference, so that the third call comes six frames after the first one,
        // the one that set the guard.
        runFrames(guard.framesLater - guard.framesTooSoon);
        (sound().*guard.play)();
        EXPECT_THAT(calls(), ElementsAre(TracedSound{"play", guard.file, false, 1.0f}));

        // the end of a run frees the guard before its time
        sound().stopGamePlayEffects();
        calls();
        (sound().*guard.play)();
        EXPECT_EQ(calls().size(), 1u);
        runFrames(10);
    }
}

TEST_F(SoundManagerTest, ElephantCoinNeedsTwelveCoinSoundsAndASecond) {
    for (int coin = 0; coin < 11; ++coin) sound().playCoinSound();
    sound().playElephantCoinSound();
    EXPECT_EQ(idOf("Sounds/Elephant_Coin.mp3"), -1);

    sound().playCoinSound();
    sound().playElephantCoinSound();
    const int first = idOf("Sounds/Elephant_Coin.mp3");
    EXPECT_NE(first, -1);
    runFrames(30);  // half a second
    // Thirteen coin sounds have been played by now, so the count allows a start and it is the
    // one-second wait that refuses it.
    sound().playCoinSound();
    sound().playElephantCoinSound();
    EXPECT_EQ(idOf("Sounds/Elephant_Coin.mp3"), first);
    // 62 frames, or 1.03 s, have passed since the first start. It plays again although just one
    // coin sound was added, so a start does not use up the coins counted.
    runFrames(32);
    sound().playElephantCoinSound();
    EXPECT_NE(idOf("Sounds/Elephant_Coin.mp3"), first);
}

TEST_F(SoundManagerTest, EndedCoinSoundsNoLongerCount) {
    // Each coin sound lasts 0.1 s and ten frames are about 0.17 s, so the twelve have ended. The
    // count is of coin sounds still playing, not of those ever started.
    lengths["Sounds/Coin_1.mp3"] = 0.1f;
    for (int coin = 0; coin < 12; ++coin) sound().playCoinSound();
    runFrames(10);
    sound().playElephantCoinSound();
    EXPECT_EQ(idOf("Sounds/Elephant_Coin.mp3"), -1);
}

TEST_F(SoundManagerTest, EndingARunStopsTheGameplayEffectsAndForgetsCoins) {
    sound().playMoveEffectSound(kCarGreen);
    sound().playSpeedupFisheSound();
    sound().playCoinSound();
    sound().playMenuBgSound();
    const int loop = idOf("Sounds/Move/Movement_Loop_3.wav");
    const int tracked = idOf("Sounds/Achqareba.mp3");
    const int coin = idOf("Sounds/Coin_1.mp3");
    const int ambience = idOf("Sounds/Menu_BG.wav");

    // Ending the run stops the movement loop and the tracked effect at once. The coin sound may
    // ring out, and the menu ambience is not a gameplay effect.
    sound().stopGamePlayEffects();
    EXPECT_EQ(stateOf(loop), State::ERROR);
    EXPECT_EQ(stateOf(tracked), State::ERROR);
    EXPECT_EQ(stateOf(coin), State::PLAYING);
    EXPECT_EQ(stateOf(ambience), State::PLAYING);

    // The stop must also empty the loop's slot, or the same car's loop would be taken for one that
    // still plays and the next run would be silent.
    sound().playMoveEffectSound(kCarGreen);
    EXPECT_NE(idOf("Sounds/Move/Movement_Loop_3.wav"), loop);
}

TEST_F(SoundManagerTest, ThePauseMenuHoldsTheTrackedEffects) {
    sound().playShieldCrashSound();
    sound().playElectricShockSound();
    sound().startShildLoopSound();
    const int plain = idOf("Sounds/shield-crash.mp3");
    const int tracked = idOf("Sounds/Electric_Shock_2.mp3");
    const int loop = idOf("Sounds/shield-loop.wav");

    // Only sounds the manager keeps track of can be held. The shield crash is started and let go,
    // so it plays on through the pause menu.
    sound().pauseGamePlayEffects();
    EXPECT_EQ(stateOf(plain), State::PLAYING);
    EXPECT_EQ(stateOf(tracked), State::PAUSED);
    EXPECT_EQ(stateOf(loop), State::PAUSED);
    sound().resumeGamePlayEffects();
    EXPECT_EQ(stateOf(tracked), State::PLAYING);
    EXPECT_EQ(stateOf(loop), State::PLAYING);
}

TEST_F(SoundManagerTest, AnEndedTrackedSoundIsLeftAlone) {
    // The sound lasts 0.05 s and five frames are about 0.08 s, so it has ended by the time of the
    // calls below. None of them may reach the engine with its old id.
    lengths["Sounds/Achqareba.mp3"] = 0.05f;
    sound().playSpeedupFisheSound();
    runFrames(5);
    calls();
    sound().setEffectsMusicVolume(0.3f);
    sound().pauseGamePlayEffects();
    sound().pauseSoundOnAndroidDevice();
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(SoundManagerTest, RocketAlarmsAreStoppedOneByOne) {
    // Alarms may overlap, so the caller keeps the returned id to stop its own alarm. Stopping one
    // leaves the other tracked, which is why the effects volume still reaches it.
    const int first = sound().playRocketAlarmSound();
    const int second = sound().playRocketAlarmSound();
    EXPECT_NE(first, second);
    sound().stopRocketAlatmSound(first);
    EXPECT_EQ(stateOf(first), State::ERROR);
    EXPECT_EQ(stateOf(second), State::PLAYING);
    sound().setEffectsMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(volumeOf(second), 0.4f);
}

TEST_F(SoundManagerTest, OnePowerupCountdownAtATime) {
    lengths["Sounds/Powerup-Timer.mp3"] = 0.5f;
    sound().playPowerupTimerSound();
    const int first = idOf("Sounds/Powerup-Timer.mp3");
    sound().playPowerupTimerSound();
    EXPECT_EQ(idOf("Sounds/Powerup-Timer.mp3"), first);

    runFrames(40);  // it ends and frees its slot
    sound().playPowerupTimerSound();
    const int second = idOf("Sounds/Powerup-Timer.mp3");
    EXPECT_NE(second, first);
    sound().pauseGamePlayEffects();
    EXPECT_EQ(stateOf(second), State::PAUSED);

    // The countdown is paused at this point, so the stop has to work on a held sound too and leave
    // the slot free for the next countdown.
    sound().stopPowerupTimerSound();
    EXPECT_EQ(stateOf(second), State::ERROR);
    sound().playPowerupTimerSound();
    EXPECT_NE(idOf("Sounds/Powerup-Timer.mp3"), second);
}

TEST_F(SoundManagerTest, TransformationsFollowWithTheKindsSound) {
    struct Case {
        int kind;
        std::vector<TracedSound> later;
    };
    // The general sound plays at once and the kind's own sound follows after a delay. Kind 3 has
    // none, so its list is empty and nothing may follow.
    const Case cases[] = {{0, {{"play", "Sounds/Transform_Slurp_Fish.mp3", false, 1.0f}}},
                          {1, {{"play", "Sounds/Propeller_Transform.mp3", false, 1.0f}}},
                          {2, {{"play", "Sounds/Zombie_Transform.mp3", false, 1.0f}}},
                          {3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sound().playTransformActivate(c.kind);
        EXPECT_THAT(calls(), ElementsAre(TracedSound{"play", "Sounds/General_Transformation.mp3", false, 1.0f}));
        runFrames(12);  // 0.18 s after the first frame
        EXPECT_THAT(calls(), IsEmpty());
        // Two more frames reach about 0.22 s after the first frame, so the following sound has to
        // start between 0.18 s and 0.22 s. The 20 frames after that show that it does not repeat.
        runFrames(2);
        EXPECT_THAT(calls(), ElementsAreArray(c.later));
        runFrames(20);
        EXPECT_THAT(calls(), IsEmpty());
    }
}

TEST_F(SoundManagerTest, VideoAdsHoldWhatPlaysOnTheCurrentScreen) {
    sound().playMenuBgMusic();
    sound().playMenuBgSound();
    const int menuMusic = idOf("Sounds/Bg/menu.mp3");
    const int menuAmbience = idOf("Sounds/Menu_BG.wav");
    sound().startVideoAds();
    EXPECT_EQ(stateOf(menuMusic), State::PAUSED);
    EXPECT_EQ(stateOf(menuAmbience), State::PAUSED);
    sound().stopVideoAds();
    EXPECT_EQ(stateOf(menuMusic), State::PLAYING);
    EXPECT_EQ(stateOf(menuAmbience), State::PLAYING);

    sound().playGameplayBGMusic(1);
    sound().playGameplayBgSound(1);
    sound().playMetalCrackSound(1);
    // Level 1 plays the track "level-2". The accent's file is picked at random, so its id comes
    // from the last traced call instead of a file name.
    const int held[] = {idOf("Sounds/Bg/level-2.mp3"), idOf("Sounds/GamePlay_BG_1.wav"), calls().back().id};
    runFrames(40);  // the menu music has faded to a pause
    sound().startVideoAds();
    for (int id : held) EXPECT_EQ(stateOf(id), State::PAUSED) << id;
    sound().stopVideoAds();
    for (int id : held) EXPECT_EQ(stateOf(id), State::PLAYING) << id;
    // The menu music was paused by its own fade before the ad began. The end of the ad must not
    // wake it, or two tracks would play over the level.
    EXPECT_EQ(stateOf(menuMusic), State::PAUSED);
}

TEST_F(SoundManagerTest, TheBackgroundPausesExactlyTheTrackedSoundsThatPlay) {
    sound().playGameplayBGMusic(0);
    sound().playGameplayBgSound(1);
    sound().playMoveEffectSound(kCarYellow);  // in its slot and among the active effects
    sound().playElectricShockSound();         // paused by the pause menu below
    sound().playPropellerKillSound();         // guarded
    sound().playCoinSound();
    sound().playButtonSound();
    const int music = idOf("Sounds/Bg/level-1.mp3");
    const int ambience = idOf("Sounds/GamePlay_BG_1.wav");
    const int loop = idOf("Sounds/Move/Movement_Loop_5.wav");
    const int shock = idOf("Sounds/Electric_Shock_2.mp3");
    const int guarded = idOf("Sounds/Propeller_Kill.mp3");
    const int coin = idOf("Sounds/Coin_1.mp3");
    const int plain = idOf("Sounds/Button_3.mp3");
    // Paused straight through the engine, so the manager meets a tracked sound that is not
    // playing. The air shock starts after it, so skipping the paused one must not end the search
    // for sounds to pause.
    AudioEngine::pause(shock);
    sound().playAirShockSound();
    const int air = idOf("Sounds/Air_Fish_Shejaxeba.mp3");
    calls();

    sound().pauseSoundOnAndroidDevice();
    std::vector<int> paused;
    for (const auto& call : calls()) {
        if (call.op == "pause") paused.push_back(call.id);
    }
    // The order is fixed: music, ambience and loop slots, then the guarded sound, then the
    // remaining active effects. The loop is held in two places yet is paused once.
    EXPECT_THAT(paused, ElementsAre(music, ambience, loop, guarded, air));
    EXPECT_EQ(stateOf(coin), State::PLAYING);
    EXPECT_EQ(stateOf(plain), State::PLAYING);

    sound().resumeSoundOnAndroidDevice();
    for (int id : {music, ambience, loop, guarded, air}) EXPECT_EQ(stateOf(id), State::PLAYING) << id;
    EXPECT_EQ(stateOf(shock), State::PAUSED);

    // the record is spent: a second return resumes nothing
    AudioEngine::pause(music);
    sound().resumeSoundOnAndroidDevice();
    EXPECT_EQ(stateOf(music), State::PAUSED);
}

TEST_F(SoundManagerTest, AFadeInterruptedByTheBackgroundGoesOnAfterIt) {
    sound().setBackgroundMusicVolume(0.55f);
    sound().playMenuBgMusic();
    const int music = idOf("Sounds/Bg/menu.mp3");
    sound().stopMenuBgMusic();
    runFrames(3, kPauseTick);  // two ticks: 0.35
    // With the animation stopped the fade must stand still: the five frames below leave the volume
    // at 0.35, while the sound itself is paused by the call that follows.
    director()->stopAnimation();
    sound().pauseSoundOnAndroidDevice();
    runFrames(5, kPauseTick);
    EXPECT_EQ(stateOf(music), State::PAUSED);
    EXPECT_NEAR(volumeOf(music), 0.35f, 1e-6f);

    director()->startAnimation();
    sound().resumeSoundOnAndroidDevice();
    EXPECT_EQ(stateOf(music), State::PLAYING);
    // Three more ticks take 0.35 to 0.05, where the fade pauses the music. Ten frames leave room
    // for that and show that the volume goes no lower.
    runFrames(10, kPauseTick);
    EXPECT_EQ(stateOf(music), State::PAUSED);
    EXPECT_NEAR(volumeOf(music), 0.05f, 1e-6f);
}

class SoundPreloadTest : public SoundFixture {
protected:
    static Value paths(std::vector<std::string> files) {
        ValueVector list;
        for (auto& file : files) list.emplace_back(file);
        return Value(std::move(list));
    }

    // Selects the car before preloading, as the level is the only argument the preload takes.
    // Uncache calls are left out of the result, which keeps the order in which files were
    // preloaded.
    std::vector<std::string> preloadedFor(CarType car, int level) {
        CharacterManager::getInstance()->setSelectCarWithCarType(car);
        calls();
        sound().preloadSoundsForLevel(level);
        std::vector<std::string> files;
        for (const auto& call : calls()) {
            if (call.op == "preload") files.push_back(call.file);
        }
        return files;
    }
};

TEST_F(SoundPreloadTest, PreloadsTheCarsAndTheLevelsListsClampedToTheLast) {
    writeSoundsPlist({{"CarSounds", ValueVector{paths({"Sounds/car0.mp3"}), paths({"Sounds/car1.mp3"})}},
                      {"LevelSounds", ValueVector{paths({"Sounds/l0.mp3", "Sounds/l0b.mp3"}), paths({"Sounds/l1.mp3"}),
                                                  paths({"Sounds/l2.mp3"})}}});
    struct Case {
        CarType car;
        int level;
        std::vector<std::string> preloaded;
    };
    // An index past the end takes the last list, so level 20 of three gets l2. A level of -1 also
    // gets the last list, not the first.
    const Case cases[] = {
        {kCarYellow, 0, {"Sounds/car0.mp3", "Sounds/l0.mp3", "Sounds/l0b.mp3"}},
        {kCarGreen, 1, {"Sounds/car1.mp3", "Sounds/l1.mp3"}},
        {kCarCarroty, 20, {"Sounds/car1.mp3", "Sounds/l2.mp3"}},
        {kCarYellow, -1, {"Sounds/car0.mp3", "Sounds/l2.mp3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preloadedFor(c.car, c.level), c.preloaded) << c.car << " " << c.level;
    }
}

TEST_F(SoundPreloadTest, EmptyOrMissingListsPreloadNothing) {
    EXPECT_THAT(preloadedFor(kCarYellow, 0), IsEmpty());

    // The next use makes a new manager, which meets a plist whose lists are present but empty.
    // There is no last list to fall back on, so clamping must not index into them.
    SoundManager::destroyInstance();
    writeSoundsPlist({{"CarSounds", ValueVector{}}, {"LevelSounds", ValueVector{}}});
    EXPECT_THAT(preloadedFor(kCarGreen, 3), IsEmpty());
}

} // namespace
