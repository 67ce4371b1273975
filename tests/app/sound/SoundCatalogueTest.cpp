/*
 * Pins down which file each listed sound operation plays, whether it loops, at what volume, and
 * whether the pause menu holds it. The tests call the sound manager and compare the calls recorded
 * in the trace with expected records; calls() hands over what is new since the last look, so each
 * look also sets the starting point for the next. Further tests cover random picks, loops that
 * must not double, arguments out of range and files that cannot be read. Tests that go through
 * several cases rebuild the manager with freshManager(), so that one case leaves no running sound
 * or taken slot to the next.
 */
#include "SoundFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::testing::TracedSound;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using State = AudioEngine::AudioState;

// Set on the manager by freshManager() and expected back in the records, so both sides of a
// comparison use the same numbers.
constexpr float kMusic = 0.28f;
constexpr float kEffects = 0.8f;

// Builds the record expected for a sound that plays through once; the volume is that of the
// effects unless a row says otherwise.
TracedSound once(const char* file, float volume = kEffects) { return {"play", file, false, volume}; }
TracedSound looping(const char* file, float volume = kEffects) { return {"play", file, true, volume}; }

// One row of the table. The played list has to name all the calls the operation causes, in order,
// because it is matched as a whole and an extra or missing call fails the row.
struct Entry {
    const char* operation;
    // Holds either a member pointer, which std::function invokes on the manager it is given, or a
    // lambda where the operation needs an argument or several calls.
    std::function<void(SoundManager&)> call;
    std::vector<TracedSound> played;
    // Tracked one-shots and loops pause with the pause menu; music, ambience,
    // coin, guarded and plain sounds play on.
    bool followsPauseMenu = false;
};

// Gives the last value of a row a readable name; rows that leave it out get false.
constexpr bool kFollowsPauseMenu = true;

// Each sound the game asks for by name, started on a fresh manager at the
// volumes of a first start.
const std::vector<Entry>& catalogue() {
    // Built on the first call and shared afterwards. The level number is not the number in the
    // file name: 0 plays level-1, but 2 plays level-5, and 3 plays level-2 just as 1 does. The
    // comics sound is expected at 1.0 although the effects volume is 0.8, so it does not follow
    // that setting.
    static const std::vector<Entry> entries = {
        {"playMenuBgMusic", &SoundManager::playMenuBgMusic, {looping("Sounds/Bg/menu.mp3", kMusic)}},
        {"playGameplayBGMusic(0)", [](SoundManager& s) { s.playGameplayBGMusic(0); },
         {looping("Sounds/Bg/level-1.mp3", kMusic)}},
        {"playGameplayBGMusic(1)", [](SoundManager& s) { s.playGameplayBGMusic(1); },
         {looping("Sounds/Bg/level-2.mp3", kMusic)}},
        {"playGameplayBGMusic(2)", [](SoundManager& s) { s.playGameplayBGMusic(2); },
         {looping("Sounds/Bg/level-5.mp3", kMusic)}},
        {"playGameplayBGMusic(3)", [](SoundManager& s) { s.playGameplayBGMusic(3); },
         {looping("Sounds/Bg/level-2.mp3", kMusic)}},
        {"playGameplayBGMusic(4)", [](SoundManager& s) { s.playGameplayBGMusic(4); },
         {looping("Sounds/Bg/level-3.mp3", kMusic)}},
        {"playGameplayBGMusic(5)", [](SoundManager& s) { s.playGameplayBGMusic(5); },
         {looping("Sounds/Bg/level-4.mp3", kMusic)}},
        {"playGameplayBGMusic(6)", [](SoundManager& s) { s.playGameplayBGMusic(6); },
         {looping("Sounds/Bg/level-3.mp3", kMusic)}},
        {"playGameplayBGMusic(7)", [](SoundManager& s) { s.playGameplayBGMusic(7); },
         {looping("Sounds/Bg/level-4.mp3", kMusic)}},
        {"playMenuBgSound", &SoundManager::playMenuBgSound, {looping("Sounds/Menu_BG.wav")}},
        {"playGameplayBgSound(1)", [](SoundManager& s) { s.playGameplayBgSound(1); },
         {looping("Sounds/GamePlay_BG_1.wav")}},
        {"playGameplayBgSound(2)", [](SoundManager& s) { s.playGameplayBgSound(2); },
         {looping("Sounds/GamePlay_BG_2.wav")}},
        {"playComicsSound", &SoundManager::playComicsSound, {once("ComicsSpine/comics.mp3", 1.0f)}},

        {"playButtonSound", &SoundManager::playButtonSound, {once("Sounds/Button_3.mp3")}},
        {"playMapSlideUp", &SoundManager::playMapSlideUp, {once("Sounds/Map_Slide_Up.mp3")}},
        {"playMapSlideDown", &SoundManager::playMapSlideDown, {once("Sounds/Map_Slide_Down.mp3")}},
        {"playMapLevelButton", &SoundManager::playMapLevelButton, {once("Sounds/Yellow_Button_1.mp3")}},
        {"playPauseMenuDownSound", &SoundManager::playPauseMenuDownSound, {once("Sounds/Pause_Whoosh_1.mp3")}},
        {"playPauseMenuUpSound", &SoundManager::playPauseMenuUpSound, {once("Sounds/Pause_Whoosh_2.mp3")}},
        {"playGameOverSlide", &SoundManager::playGameOverSlide, {once("Sounds/Death_Slide.mp3")}},
        {"playUnlockGoldBoxSound", &SoundManager::playUnlockGoldBoxSound, {once("Sounds/Coins_Treasure.mp3")}},
        {"playUnlockCharacterSound", &SoundManager::playUnlockCharacterSound, {once("Sounds/Unlock_Character.mp3")}},
        {"playCharacterSlideSound", &SoundManager::playCharacterSlideSound, {once("Sounds/Shop_Light_Box_Slide.mp3")}},
        {"playCharacterBuySound", &SoundManager::playCharacterBuySound, {once("Sounds/shop_Light_Box_Buy.mp3")}},
        {"airTankSlide", &SoundManager::airTankSlide, {once("Sounds/Shop_Air_Balloon_Slide.mp3")}},
        {"batterySlide", &SoundManager::batterySlide, {once("Sounds/Shop_Light_Box_Slide.mp3")}},
        {"engineSlide", &SoundManager::engineSlide, {once("Sounds/Shop_Engine_Slide.mp3")}},
        {"propellerSlide", &SoundManager::propellerSlide, {once("Sounds/Shop_Propeller_Slide.mp3")}},
        {"gunSlide", &SoundManager::gunSlide, {once("Sounds/Shop_Gun_Slide.mp3")}},
        {"playAirBallonBuySound", &SoundManager::playAirBallonBuySound, {once("Sounds/Shop_Air_Baloon_Buy.mp3")}},
        {"playBatteryBuySound", &SoundManager::playBatteryBuySound, {once("Sounds/Shop_Battery_Buy.mp3")}},
        {"playEngineBuySound", &SoundManager::playEngineBuySound, {once("Sounds/Shopt_engine_Buy.mp3")}},
        {"playPropellerBuySound", &SoundManager::playPropellerBuySound, {once("Sounds/Shop_Propeller_Buy.mp3")}},
        {"playGunBuySound", &SoundManager::playGunBuySound, {once("Sounds/Shop_Gun_Buy.mp3")}},
        {"playDeclineSound", &SoundManager::playDeclineSound, {once("Sounds/Decline.mp3")}},
        {"playGoSound", &SoundManager::playGoSound, {once("Sounds/Go_Button.mp3")}},

        {"playGreenFishBlowSound", &SoundManager::playGreenFishBlowSound, {once("Sounds/FatFish_2.mp3")}},
        {"playBeetleShotSound", &SoundManager::playBeetleShotSound, {once("Sounds/Mrgvali_tevzi_Shot.mp3")}},
        {"playFlowerShotSound", &SoundManager::playFlowerShotSound, {once("Sounds/Pink_Medusa_Shot.mp3")}},
        {"playExplosionSound", &SoundManager::playExplosionSound, {once("Sounds/Rocket_Explosion.mp3")}},
        {"playElectirictyExplosionSound", &SoundManager::playElectirictyExplosionSound,
         {once("Sounds/Barierze_Afetqeba.mp3")}},
        {"playFishCrashSound", &SoundManager::playFishCrashSound, {once("Sounds/Shejaxeba_1.mp3")}},
        {"playTopBorderCrashAnim", &SoundManager::playTopBorderCrashAnim, {once("Sounds/Shejaxeba_4.mp3")}},
        {"playShieldCrashSound", &SoundManager::playShieldCrashSound, {once("Sounds/shield-crash.mp3")}},
        {"playPowerUpMagnetSound", &SoundManager::playPowerUpMagnetSound, {once("Sounds/powerup-magnet.mp3")}},
        {"playPowerUpShieldSound", &SoundManager::playPowerUpShieldSound, {once("Sounds/powerup-shield.mp3")}},
        {"playPowerUp2XSound", &SoundManager::playPowerUp2XSound, {once("Sounds/powerup-2x.mp3")}},
        {"playPowerUp4XSound", &SoundManager::playPowerUp4XSound, {once("Sounds/powerup-2x.mp3")}},
        {"playPowerUpBulletSound", &SoundManager::playPowerUpBulletSound, {once("Sounds/powerup-bullet.mp3")}},
        {"playRocketSound", &SoundManager::playRocketSound, {once("Sounds/Rocket_Launch_1.mp3")}},
        {"playShotgunSound", &SoundManager::playShotgunSound, {once("Sounds/Rocket_Launch_2.mp3")}},
        {"playProgramRocketSound", &SoundManager::playProgramRocketSound, {once("Sounds/Rocket_Launch_3.mp3")}},
        {"playAutomaticRocketSound", &SoundManager::playAutomaticRocketSound, {once("Sounds/Rocket_Launch_4.mp3")}},
        {"playNoBulletSound", &SoundManager::playNoBulletSound, {once("Sounds/no-bullets.mp3")}},
        {"playRedBulletExplosionSound", &SoundManager::playRedBulletExplosionSound,
         {once("Sounds/Rocket_Explosion_1.mp3")}},
        {"playGreenBulletExplosionSound", &SoundManager::playGreenBulletExplosionSound,
         {once("Sounds/Rocket_Explosion_2.mp3")}},
        {"playBlueBulletExplosionSound", &SoundManager::playBlueBulletExplosionSound,
         {once("Sounds/Rocket_Explosion_3.mp3")}},
        {"playAutomaticBulletExplosionSound", &SoundManager::playAutomaticBulletExplosionSound,
         {once("Sounds/Rocket_Explosion_3.mp3")}},
        {"playTransformDeActivate", &SoundManager::playTransformDeActivate,
         {once("Sounds/General_Transform_Deactivate.mp3")}},
        {"playChickenJumpSound", &SoundManager::playChickenJumpSound, {once("Sounds/Zombie_Jump.mp3")}},
        {"playChickenJumpDownSound", &SoundManager::playChickenJumpDownSound, {once("Sounds/Zombie_Jump_Down.mp3")}},
        {"playElephantCrashSound", &SoundManager::playElephantCrashSound, {once("Sounds/Elephant_Crash.mp3")}},
        {"playElephantFlySound", &SoundManager::playElephantFlySound, {once("Sounds/Flying_Elephant_Tap_Wing.mp3")}},
        {"playPropellerTapSound", &SoundManager::playPropellerTapSound, {once("Sounds/Propeller_Tap.mp3")}},
        {"playElephantTransformAnim", [](SoundManager& s) { s.playElephantTransformAnim(0.0f); },
         {once("Sounds/Transform_Slurp_Fish.mp3")}},
        {"playPropellerTransformAnim", [](SoundManager& s) { s.playPropellerTransformAnim(0.0f); },
         {once("Sounds/Propeller_Transform.mp3")}},
        {"playChickenTransformAnim", [](SoundManager& s) { s.playChickenTransformAnim(0.0f); },
         {once("Sounds/Zombie_Transform.mp3")}},

        {"playCoinSound", &SoundManager::playCoinSound, {once("Sounds/Coin_1.mp3")}},
        {"playSpeedupFisheSound", &SoundManager::playSpeedupFisheSound,
         {once("Sounds/Achqareba.mp3")}, kFollowsPauseMenu},
        {"playElectricShockSound", &SoundManager::playElectricShockSound,
         {once("Sounds/Electric_Shock_2.mp3")}, kFollowsPauseMenu},
        {"playAirShockSound", &SoundManager::playAirShockSound,
         {once("Sounds/Air_Fish_Shejaxeba.mp3")}, kFollowsPauseMenu},
        {"playElectricFishSound", &SoundManager::playElectricFishSound,
         {once("Sounds/El_Fish_01.mp3")}, kFollowsPauseMenu},
        {"playHiddenFishSound", &SoundManager::playHiddenFishSound,
         {once("Sounds/Hidden_Fish_01.mp3")}, kFollowsPauseMenu},
        {"playMotherFishSound", &SoundManager::playMotherFishSound,
         {once("Sounds/Blue_Fish_Shot.mp3")}, kFollowsPauseMenu},
        {"playMeduzaElectricFishSound", &SoundManager::playMeduzaElectricFishSound,
         {once("Sounds/Medusa_01.mp3")}, kFollowsPauseMenu},
        {"playAmebaSound", &SoundManager::playAmebaSound,
         {once("Sounds/Electric_Fish_Spark_1.mp3")}, kFollowsPauseMenu},
        {"playRocketLaunchSound", &SoundManager::playRocketLaunchSound,
         {once("Sounds/Rocket_Launch.mp3")}, kFollowsPauseMenu},
        {"playPowerUpAccelerationSound", &SoundManager::playPowerUpAccelerationSound,
         {once("Sounds/powerup-accelerate.mp3")}, kFollowsPauseMenu},
        {"playRocketAlarmSound", [](SoundManager& s) { s.playRocketAlarmSound(); },
         {once("Sounds/Rocket_Alarm.mp3")}, kFollowsPauseMenu},
        {"playPowerupTimerSound", &SoundManager::playPowerupTimerSound,
         {once("Sounds/Powerup-Timer.mp3")}, kFollowsPauseMenu},

        {"playPropellerKillSound", &SoundManager::playPropellerKillSound, {once("Sounds/Propeller_Kill.mp3")}},
        {"playElephantEatSound", &SoundManager::playElephantEatSound, {once("Sounds/Flurp_Fish_Suck.mp3")}},
        {"playChickenKillSound", &SoundManager::playChickenKillSound, {once("Sounds/Zombie_Kill.mp3")}},
        {"playElephantCoinSound after twelve coins",
         [](SoundManager& s) {
             // Twelve coins in a row without a frame in between must all sound, and they must not
             // keep the elephant coin from playing after them.
             for (int coin = 0; coin < 12; ++coin) s.playCoinSound();
             s.playElephantCoinSound();
         },
         [] {
             // A lambda called on the spot, since the row needs a single expression: twelve coin
             // records followed by the elephant coin, thirteen in all.
             std::vector<TracedSound> played(12, once("Sounds/Coin_1.mp3"));
             played.push_back(once("Sounds/Elephant_Coin.mp3"));
             return played;
         }()},

        {"playMoveEffectSound(0)", [](SoundManager& s) { s.playMoveEffectSound(0); },
         {looping("Sounds/Move/Movement_Loop_5.wav")}, kFollowsPauseMenu},
        {"playMoveEffectSound(1)", [](SoundManager& s) { s.playMoveEffectSound(1); },
         {looping("Sounds/Move/Movement_Loop_3.wav")}, kFollowsPauseMenu},
        {"playMoveEffectSound(2)", [](SoundManager& s) { s.playMoveEffectSound(2); },
         {looping("Sounds/Move/Movement_Loop_4.wav")}, kFollowsPauseMenu},
        {"playPropellerMoveSound", &SoundManager::playPropellerMoveSound,
         {looping("Sounds/Propeller_Movement_Loop.wav")}, kFollowsPauseMenu},
        {"playElephantMoveSound", &SoundManager::playElephantMoveSound,
         {looping("Sounds/Elephant_Swim_Loop.wav")}, kFollowsPauseMenu},
        {"playChickenRunSound", &SoundManager::playChickenRunSound,
         {looping("Sounds/Zombie_Walk_Loop.wav")}, kFollowsPauseMenu},
        {"playCrashBordersSound", &SoundManager::playCrashBordersSound,
         {looping("Sounds/Xaxuni_Loop.wav")}, kFollowsPauseMenu},
        {"startShildLoopSound", &SoundManager::startShildLoopSound,
         {looping("Sounds/shield-loop.wav")}, kFollowsPauseMenu},
    };
    return entries;
}

class SoundCatalogueTest : public SoundFixture {
protected:
    // Brings the manager, the audio engine and the volumes to a known start. It can be called many
    // times in one test; the storage and the trace history carry over.
    void freshManager() {
        SoundManager::destroyInstance();
        freshAudio();
        // The first sound() after the destroy creates the new manager, so the volumes have to be
        // set again here and not before.
        sound().setBackgroundMusicVolume(kMusic);
        sound().setEffectsMusicVolume(kEffects);
        // The result is dropped on purpose: this moves the mark past whatever the setup recorded,
        // so the next calls() begins with the operation under test. The records stay in the
        // history, where idOf() still finds them.
        calls();
    }
};

TEST_F(SoundCatalogueTest, EverySoundPlaysItsFileItsWayAtItsVolume) {
    for (const Entry& entry : catalogue()) {
        SCOPED_TRACE(entry.operation);
        // A sound left running by an earlier row could hold back this one or turn up in its pause
        // records.
        freshManager();
        entry.call(sound());
        // This look also uses up the play records, so the one after the pause sees nothing but
        // what the pause caused.
        EXPECT_THAT(calls(), ElementsAreArray(entry.played));

        // the pause menu holds exactly the sounds of its group
        std::vector<TracedSound> paused;
        // For a row outside the group the list stays empty, and the match below then demands that
        // pausing touches nothing.
        if (entry.followsPauseMenu) {
            for (const TracedSound& played : entry.played) {
                // Pausing is expected to report the same file, loop flag and volume as the play,
                // with only the operation changed.
                paused.push_back({"pause", played.file, played.loop, played.volume});
            }
        }
        sound().pauseGamePlayEffects();
        EXPECT_THAT(calls(), ElementsAreArray(paused));
    }
}

TEST_F(SoundCatalogueTest, AccentsAndEndlessMusicDrawFromTheirSets) {
    // The numbering has a gap: there is no Whale_2 in the set, so a pick computed as a plain 1 to
    // 4 would fail.
    const std::vector<std::string> whales = {"Sounds/Whale_1.mp3", "Sounds/Whale_3.mp3", "Sounds/Whale_4.mp3",
                                             "Sounds/Whale_5.mp3"};
    const std::vector<std::string> crackles = {"Sounds/BG_Specs_1.mp3", "Sounds/BG_Specs_2.mp3", "Sounds/BG_Specs_3.mp3",
                                            "Sounds/BG_Specs_4.mp3"};
    // Level 8 draws from these four; level-5 belongs to level number 2 and must not turn up here.
    const std::vector<std::string> endless = {"Sounds/Bg/level-1.mp3", "Sounds/Bg/level-2.mp3",
                                              "Sounds/Bg/level-3.mp3", "Sounds/Bg/level-4.mp3"};
    struct Draw {
        std::function<void(SoundManager&)> call;
        // A reference to one of the vectors above, which therefore have to be declared before the
        // table and outlive it.
        const std::vector<std::string>& files;
        bool loop;
        float volume;
    };
    const Draw draws[] = {{[](SoundManager& s) { s.playMetalCrackSound(1); }, whales, false, kEffects},
                          {[](SoundManager& s) { s.playMetalCrackSound(2); }, crackles, false, kEffects},
                          {[](SoundManager& s) { s.playGameplayBGMusic(8); }, endless, true, kMusic}};
    for (const Draw& draw : draws) {
        // the sounds' own stream decides, so a seed gives the same pick every run
        std::vector<std::string> picked;
        // With 32 even picks out of four files, a given file would be missed with a chance of
        // about 0.75 to the power of 32, or 1 in 10,000. The seeds are fixed, so the outcome does
        // not vary between runs.
        for (long seed = 0; seed < 32; ++seed) {
            freshManager();
            // The stream belongs to the manager, so seeding has to follow freshManager(); a seed
            // given earlier would go to the destroyed one.
            sound().seedRandomSounds(seed);
            draw.call(sound());
            const auto played = calls();
            // Stops the test here when the count is wrong, because the lines below read the first
            // element.
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].loop, draw.loop);
            EXPECT_FLOAT_EQ(played[0].volume, draw.volume);
            picked.push_back(played[0].file);
        }
        EXPECT_THAT(picked, ::testing::Each(::testing::AnyOfArray(draw.files)));
        // The check above allows picks from the set alone, but would also pass if the same file
        // came up 32 times; this one asks for each file at least once.
        for (const std::string& file : draw.files) EXPECT_THAT(picked, ::testing::Contains(file));
    }
}

// One accent more or less shifts no draw of the game's stream, and the
// game's draws shift no pick of the sounds.
TEST_F(SoundCatalogueTest, SoundPicksAndGameDrawsKeepStreamsApart) {
    // Returns the files of eight accents played after the given number of game draws. The manager
    // is new each time and gets no seed, so equal lists also require its stream to start from the
    // same state.
    auto picksAfter = [&](int gameDraws) {
        freshManager();
        calls();
        for (int i = 0; i < gameDraws; ++i) lrand48();
        std::vector<std::string> files;
        for (int i = 0; i < 8; ++i) {
            // The scripted files last ten seconds and no frames run inside this loop, so without
            // the stop the previous accent would still be playing when the next is asked for.
            sound().stopMetalCrackSound();
            sound().playMetalCrackSound(1);
        }
        for (const auto& call : calls()) {
            // Keeps the picks and passes over other records, such as those of the stops.
            if (call.op == "play") files.push_back(call.file);
        }
        return files;
    };
    srand48(0);
    const std::vector<std::string> first = picksAfter(0);
    // The game's stream is not reset between the two runs, and five more draws are taken here.
    // Picks made with lrand48() would start from another place and give a different list.
    EXPECT_EQ(picksAfter(5), first);

    srand48(0);
    // The first number after seeding with 0, kept for comparison. The stream is then seeded again,
    // so the next draw would return this same number unless something in between took one.
    const long untouched = lrand48();
    srand48(0);
    freshManager();
    sound().playMetalCrackSound(2);
    sound().playGameplayBGMusic(8);
    // Had the new manager, the accent or the endless music taken a single draw, this would be the
    // second number of the stream or a later one.
    EXPECT_EQ(lrand48(), untouched);
}

// Each loop has one instance at a time; its stop takes it out of the pause
// menu's group and ends it at once or through a fade.
TEST_F(SoundCatalogueTest, LoopsRunOneInstanceUntilTheirStop) {
    struct Loop {
        const char* name;
        std::function<void(SoundManager&)> start;
        void (SoundManager::*stop)();
        const char* file;
        // True when the stop lets the sound run on for a short fade, false when the sound has to
        // be gone as soon as the stop returns.
        bool fades;
    };
    const Loop loops[] = {
        {"move", [](SoundManager& s) { s.playMoveEffectSound(kCarCarroty); }, &SoundManager::stopMoveEffectSound,
         "Sounds/Move/Movement_Loop_4.wav", true},
        {"propeller", &SoundManager::playPropellerMoveSound, &SoundManager::stopPropellerMoveSound,
         "Sounds/Propeller_Movement_Loop.wav", true},
        {"elephant", &SoundManager::playElephantMoveSound, &SoundManager::stopElephantMoveSound,
         "Sounds/Elephant_Swim_Loop.wav", true},
        {"chicken", &SoundManager::playChickenRunSound, &SoundManager::stopChickenRunSound,
         "Sounds/Zombie_Walk_Loop.wav", true},
        {"borders", &SoundManager::playCrashBordersSound, &SoundManager::stopCrashBordersSound,
         "Sounds/Xaxuni_Loop.wav", false},
        {"shield", &SoundManager::startShildLoopSound, &SoundManager::stopShildLoopSound, "Sounds/shield-loop.wav",
         false},
    };
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.name);
        freshManager();
        loop.start(sound());
        // Remembers the first instance, to follow its state after the stop and to tell it from the
        // one started at the end.
        const int id = idOf(loop.file);
        sound().pauseGamePlayEffects();
        loop.start(sound());  // still there, though paused
        sound().resumeGamePlayEffects();
        loop.start(sound());
        // Three starts but a single play record: the second came while the loop was paused and the
        // third while it was running, and neither may add a sound.
        EXPECT_THAT(calls(), ElementsAre(looping(loop.file), TracedSound{"pause", loop.file, true, kEffects},
                                         TracedSound{"resume", loop.file, true, kEffects}));

        (sound().*loop.stop)();
        // Pausing right after the stop shows whether the loop has left the group. If it were still
        // a member, a fading loop would be paused and the next check would not find it playing.
        sound().pauseGamePlayEffects();
        if (loop.fades) {
            EXPECT_EQ(stateOf(id), State::PLAYING);
            // Thirty steps of 0.01 come to 0.3, and the fade has to be finished by then.
            runFrames(30, 0.01f);
        }
        // ERROR is the state expected for an id whose sound has ended. A loop without a fade must
        // reach it with no frame run since the stop.
        EXPECT_EQ(stateOf(id), State::ERROR);

        (sound().*loop.stop)();
        // The stop just before had nothing left to end; it must do no harm, and the slot must be
        // free for a new start.
        loop.start(sound());
        // idOf() searches the whole history from the newest record back. If this start had done
        // nothing it would return the old id, so a different one proves a second instance.
        EXPECT_NE(idOf(loop.file), id);
    }
}

TEST_F(SoundCatalogueTest, AMoveLoopNeedsACarKind) {
    // 3 and -1 lie just outside the kinds 0 to 2 listed in the catalogue. Neither may fall back to
    // some other loop, so the trace has to stay empty.
    sound().playMoveEffectSound(3);
    sound().playMoveEffectSound(-1);
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(SoundCatalogueTest, MissingFilesLeaveSlotsFreeForTheNextTry) {
    // A length below zero makes a file unreadable. One of the two is a loop and the other a
    // one-shot, so both ways of starting are tried.
    lengths["Sounds/shield-loop.wav"] = -1.0f;
    lengths["Sounds/Zombie_Kill.mp3"] = -1.0f;
    sound().startShildLoopSound();
    sound().playChickenKillSound();
    // The length reader looks into this map whenever it is asked, so clearing it makes both files
    // readable again, at ten seconds, with the same manager and engine still in place.
    lengths.clear();
    sound().startShildLoopSound();
    sound().playChickenKillSound();
    // Had the failed start left its slot marked as taken, the second try would have been skipped
    // and no started sound would be found, which idOf() reports as -1.
    EXPECT_NE(idOf("Sounds/shield-loop.wav"), -1);
    EXPECT_NE(idOf("Sounds/Zombie_Kill.mp3"), -1);
}

} // namespace
