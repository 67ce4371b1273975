/*
 * Checks the stored music and effects settings by running one set of tests over a table of member
 * pointers, with a separate test for the fire button side. A test changes or reads a setting, then
 * compares up to three views of it: the settings getters, the raw stored keys and the volume of a
 * running sound. A restartProcess() between change and check throws away whatever was not flushed,
 * so the later reads show what was really saved.
 */
#include "SoundFixture.h"

#include "platform/SharedMediator.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioEngine;

// What differs between the music and the effects settings, and a sound of
// the channel to hear what the sound manager was given.
struct Channel {
    const char* name;
    const char* volumeKey;
    const char* enabledKey;
    const char* defaultsKey;
    // Expected from the getter on fresh storage, and under volumeKey once the defaults are
    // written.
    float firstVolume;
    bool (SettingsManager::*isOn)();
    float (SettingsManager::*volume)();
    void (SettingsManager::*setVolume)(float, bool);
    void (SettingsManager::*setOn)(bool, bool);
    // Bypasses the settings, so a test can put the sound manager at a volume that differs from the
    // stored one.
    void (SoundManager::*applyDirectly)(float);
    void (SoundManager::*start)();
    // Must be the file that start plays, because heard() looks the running sound up by this name.
    const char* file;
};

// GoogleTest finds this through argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Channel& channel, std::ostream* out) { *out << channel.name; }

const Channel kChannels[] = {
    {"music", "VOLME_MUSIC_KEY", "IS_MUSIC_ENEBLE_KEY", "IS_START_MUSIC", 0.28f, &SettingsManager::isMusicdOn,
     &SettingsManager::getCurrentMusicVolme, &SettingsManager::setCurrentMusicVolme, &SettingsManager::setIsMusicOn,
     &SoundManager::setBackgroundMusicVolume, &SoundManager::playMenuBgMusic, "Sounds/Bg/menu.mp3"},
    {"effects", "VOLME_SOUND_KEY", "IS_SOUND_ENEBLE_KEY", "IS_START_SOUND", 0.8f, &SettingsManager::isSoundOn,
     &SettingsManager::getCurrentSoundVolme, &SettingsManager::setCurrentSoundVolme, &SettingsManager::setIsSoundOn,
     &SoundManager::setEffectsMusicVolume, &SoundManager::playMenuBgSound, "Sounds/Menu_BG.wav"},
};

class SettingsManagerTest : public SoundFixture, public ::testing::WithParamInterface<Channel> {
protected:
    SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }
    SharedMediator& storage() { return *SharedMediator::sharedMediator(); }
    const Channel& channel() const { return GetParam(); }

    bool isOn() { return (settings().*channel().isOn)(); }
    float volume() { return (settings().*channel().volume)(); }
    // The volume the channel's sound plays at now.
    float heard() { return AudioEngine::getVolume(idOf(channel().file)); }
    void startSound() { (sound().*channel().start)(); }
};

TEST_P(SettingsManagerTest, AFreshInstallStoresTheDefaultsOnTheFirstRead) {
    EXPECT_TRUE(isOn());
    EXPECT_FLOAT_EQ(volume(), channel().firstVolume);

    restartProcess();
    // Reads the raw keys before any getter runs in the new process, so a getter cannot write the
    // defaults late and hide a missing flush.
    EXPECT_FLOAT_EQ(storage().getFloatForKey(channel().volumeKey), channel().firstVolume);
    EXPECT_EQ(storage().getIntForKey(channel().enabledKey), 1);
    EXPECT_EQ(storage().getIntForKey(channel().defaultsKey), 1);
}

TEST_P(SettingsManagerTest, TheFirstVolumeReadStoresTheDefaultsToo) {
    EXPECT_FLOAT_EQ(volume(), channel().firstVolume);
    EXPECT_EQ(storage().getIntForKey(channel().defaultsKey), 1);
}

// A change made before anything read the channel is not overwritten by the
// first-start defaults.
TEST_P(SettingsManagerTest, ASwitchedOffChannelIsSilentAndKeepsItsVolume) {
    (settings().*channel().setOn)(false, false);
    EXPECT_FALSE(isOn());
    EXPECT_EQ(volume(), 0.0f);
    // The key still holds the first volume, 0.28 for music, while the getter answers 0: being off
    // is worked out on reading and does not overwrite the stored volume.
    EXPECT_FLOAT_EQ(storage().getFloatForKey(channel().volumeKey), channel().firstVolume);

    restartProcess();  // the switch was flushed
    EXPECT_FALSE(isOn());
    (settings().*channel().setOn)(true, false);
    EXPECT_FLOAT_EQ(volume(), channel().firstVolume);
}

TEST_P(SettingsManagerTest, AVolumeSetBeforeTheFirstReadOutlivesTheDefaults) {
    (settings().*channel().setVolume)(0.6f, true);
    restartProcess();
    EXPECT_TRUE(isOn());
    EXPECT_FLOAT_EQ(volume(), 0.6f);
}

// The channel's own volume reaches the sound manager, as start-up and the
// slider hand it over; squaring it would make 0.5 sound like 0.25.
TEST_P(SettingsManagerTest, SwitchingAppliesTheVolumeItselfOnlyWhenAsked) {
    struct Case {
        bool on;
        bool apply;
        float heard;
    };
    // Every case starts from 0.9 set directly on the sound manager, so hearing 0.9 afterwards
    // means the switch left it alone. With apply set, on gives the stored 0.5 and off gives 0.
    const Case cases[] = {{true, true, 0.5f}, {false, true, 0.0f}, {true, false, 0.9f}, {false, false, 0.9f}};
    (settings().*channel().setVolume)(0.5f, true);
    // The sound has to be running before the loop, since heard() asks for the volume of a started
    // sound.
    startSound();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "on " << c.on << " apply " << c.apply);
        (sound().*channel().applyDirectly)(0.9f);
        (settings().*channel().setOn)(c.on, c.apply);
        EXPECT_FLOAT_EQ(heard(), c.heard);
    }
}

TEST_P(SettingsManagerTest, AVolumeIsAppliedAndReadBackAtOnceAndKeptWhenFlushed) {
    startSound();
    // The unflushed pass must come first. Once 0.6 has been flushed it would also survive the
    // other pass, which expects music to fall back to 0.28.
    for (bool flush : {false, true}) {
        SCOPED_TRACE(flush);
        volume();  // the defaults are in place (and flushed) before the change
        (settings().*channel().setVolume)(0.6f, flush);
        EXPECT_FLOAT_EQ(volume(), 0.6f);
        EXPECT_FLOAT_EQ(heard(), 0.6f);

        restartProcess();
        EXPECT_FLOAT_EQ(volume(), flush ? 0.6f : channel().firstVolume);
        restartProcess();
        // The restart ended the previous sound, and the next pass needs a running one for heard().
        startSound();
    }
}

// The channel name becomes the last part of the test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Channels, SettingsManagerTest, ::testing::ValuesIn(kChannels),
                         [](const auto& info) { return std::string(info.param.name); });

class FireButtonTest : public SoundFixture {};

TEST_F(FireButtonTest, TheSideIsReadBackAtOnceAndSurvivesARestart) {
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getFireButtonPosition(), kFireButtonLeft);
    SettingsManager::sharedSettingsManager()->setFireButtonPosition(kFireButtonRight);
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getFireButtonPosition(), kFireButtonRight);

    restartProcess();  // nothing else flushed in between
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getFireButtonPosition(), kFireButtonRight);
}

} // namespace
