/*
 * Reads and writes the settings for music, sound and the fire button. Storage itself is the
 * working copy for volumes and switches; only the fire button position is also kept in a field.
 * Music and sound run through the same functions, which take a Channel with the keys and the
 * SoundManager setter to use. Each of these functions makes sure that the channel's defaults are
 * stored before it reads or changes a value.
 */
#include "app/SettingsManager.h"

#include "app/SoundManager.h"
#include "platform/SharedMediator.h"

namespace {

// What differs between music and sound. The member pointer lets the shared functions call the
// right volume setter without a branch.
struct Channel {
    const char* volumeKey;
    const char* enabledKey;
    const char* defaultsStoredKey;
    float firstVolume;
    void (SoundManager::*apply)(float);
};

SettingsManager* instance = nullptr;

const Channel kMusic{"VOLME_MUSIC_KEY", "IS_MUSIC_ENEBLE_KEY", "IS_START_MUSIC", 0.28f,
                     &SoundManager::setBackgroundMusicVolume};
const Channel kSound{"VOLME_SOUND_KEY", "IS_SOUND_ENEBLE_KEY", "IS_START_SOUND", 0.8f,
                     &SoundManager::setEffectsMusicVolume};

constexpr const char* kFireButtonKey = "FIRE_BUTTON_POS_KEY";

SharedMediator& storage() { return *SharedMediator::sharedMediator(); }

// Also before the first change, so that the defaults never overwrite it.
void storeDefaultsOnce(const Channel& channel) {
    // A flag of its own tells whether the defaults are in place. The volume and the switch cannot
    // tell, since 0 is a valid choice for both and must not be replaced by a default.
    if (storage().getIntForKey(channel.defaultsStoredKey) != 0) return;
    storage().setFloatForKey(channel.firstVolume, channel.volumeKey);
    storage().setIntForKey(1, channel.enabledKey);
    storage().setIntForKey(1, channel.defaultsStoredKey);
    storage().synchronize();
}

bool isOn(const Channel& channel) {
    storeDefaultsOnce(channel);
    return storage().getIntForKey(channel.enabledKey) != 0;
}

float currentVolume(const Channel& channel) {
    // A channel that is off reports 0, but its stored volume stays as it was: music left at 0.28
    // and switched off reads 0, and reads 0.28 again once it is on.
    return isOn(channel) ? storage().getFloatForKey(channel.volumeKey) : 0.0f;
}

void setVolume(const Channel& channel, float volume, bool flush) {
    storeDefaultsOnce(channel);
    (SoundManager::getInstance()->*channel.apply)(volume);
    storage().setFloatForKey(volume, channel.volumeKey);
    // Without a flush the new value is already what later reads return; it just is not
    // synchronized by this call. A caller with a run of changes can ask for the flush at the last
    // one.
    if (flush) storage().synchronize();
}

void setOn(const Channel& channel, bool on, bool apply) {
    storeDefaultsOnce(channel);
    // Stored before the volume is applied, because currentVolume() reads the switch back from
    // storage. In the other order the channel would get the volume of its former state.
    storage().setIntForKey(on ? 1 : 0, channel.enabledKey);
    storage().synchronize();
    // The volume itself, as the start-up and the slider apply it.
    if (apply) (SoundManager::getInstance()->*channel.apply)(currentVolume(channel));
}

} // namespace

SettingsManager* SettingsManager::sharedSettingsManager() {
    if (!instance) {
        instance = new SettingsManager();
        instance->init();
    }
    return instance;
}

void SettingsManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool SettingsManager::init() {
    // Read once here; afterwards setFireButtonPosition() keeps the field and storage in step.
    fireButtonPosition = static_cast<FireButtonPosition>(storage().getIntForKey(kFireButtonKey));
    return true;
}

bool SettingsManager::isMusicdOn() { return isOn(kMusic); }
bool SettingsManager::isSoundOn() { return isOn(kSound); }
float SettingsManager::getCurrentMusicVolme() { return currentVolume(kMusic); }
float SettingsManager::getCurrentSoundVolme() { return currentVolume(kSound); }
void SettingsManager::setCurrentMusicVolme(float volume, bool flush) { setVolume(kMusic, volume, flush); }
void SettingsManager::setCurrentSoundVolme(float volume, bool flush) { setVolume(kSound, volume, flush); }
void SettingsManager::setIsMusicOn(bool on, bool apply) { setOn(kMusic, on, apply); }
void SettingsManager::setIsSoundOn(bool on, bool apply) { setOn(kSound, on, apply); }

void SettingsManager::setFireButtonPosition(FireButtonPosition position) {
    fireButtonPosition = position;
    storage().setIntForKey(position, kFireButtonKey);
    // Flushed like every other setting, so a kill cannot lose the choice.
    storage().synchronize();
}

