#pragma once

// Which side of the screen the fire button sits on; persisted as its number.
enum FireButtonPosition : int {
    kFireButtonLeft = 0,
    kFireButtonRight = 1,
};

// The player's audio switches and volumes and the fire-button side. Every
// query reads the storage, so the settings screen, the pause menu and the
// start-up always agree; audio changes reach the sound manager at once.
// Engine thread only.
class SettingsManager final {
public:
    static SettingsManager* sharedSettingsManager();
    // Forgets the instance, as a restart would; the next call builds it again
    // from the storage.
    static void destroyInstance();

    virtual bool init();

    // The first call ever stores the channel's defaults: switched on, at 0.28
    // for the music and 0.8 for the effects.
    bool isMusicdOn();
    bool isSoundOn();
    // 0 while the channel is switched off; the stored volume is kept.
    float getCurrentMusicVolme();
    float getCurrentSoundVolme();

    // Applies and stores the volume; the slider stores without flushing while
    // it moves, the buttons flush.
    void setCurrentMusicVolme(float volume, bool flush);
    void setCurrentSoundVolme(float volume, bool flush);
    // Stores and flushes the switch; with `apply`, the sound manager gets the
    // channel's volume as it now reads (0 when switched off).
    void setIsMusicOn(bool on, bool apply);
    void setIsSoundOn(bool on, bool apply);

    void setFireButtonPosition(FireButtonPosition position);
    FireButtonPosition getFireButtonPosition() const { return fireButtonPosition; }

private:
    SettingsManager() = default;

    FireButtonPosition fireButtonPosition = kFireButtonLeft;
};
