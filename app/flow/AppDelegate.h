#pragma once

#include "engine/director/Application.h"

// The game's application delegate: start-up, and the background and
// foreground hooks. One lives for the whole process.
class AppDelegate : public engine::Application {
public:
    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 640.0f;
    static constexpr int kFirstLaunchCoins = 150;
    // The intro comics open on the first five starts.
    static constexpr int kComicsStarts = 5;

    AppDelegate() = default;
    ~AppDelegate() override;

    // A level index whose run the start opens in place of the first screen
    // (a host option for scripted runs); negative: the usual first screen.
    static void setStartLevel(int levelIndex);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillResignActive() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // Runs once per start when the configuration refresh is over (or at
    // once when none is due).
    static void didFinishLaunching();

private:
    static void chooseAssetSet();
    static void grantFirstLaunchCoins();
    static void applyStoredVolumes();
    static void openFirstScene();
    // Holds a running play scene in its pause menu and the sounds that play.
    static void pauseGame();
};
