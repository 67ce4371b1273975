#pragma once

#include "tests/play/support/PlaySceneTest.h"

#include "actors/CarAsset.h"
#include "play/SubmarineLayer.h"

#include "engine/director/GLView.h"
#include "engine/events/Touch.h"

#include <vector>

// Runs of the generated worlds as the game opens them: the game manager's
// play entry on the content pack, a 1280x720 screen under the game's
// screen-fit rule, the tutorial already seen unless a case says otherwise.
class PlayFixture : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        fitScreen();
    }

    // A new start on the flushed store, as the game starts.
    void restartGame() {
        store()->flush();
        play = nullptr;
        restart();
        fitScreen();
    }

    void TearDown() override {
        play = nullptr;
        PlaySceneTest::TearDown();
    }

    static void fitScreen() {
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    }

    // The run of the level, or null when it did not open; its first frame
    // (which puts the scene on screen) has run.
    SubmarineLayer* open(int levelIndex) {
        GameManager::getInstance()->openPlayForLevel(levelIndex);
        play = dynamic_cast<SubmarineLayer*>(GameManager::getInstance()->getRunningGameScene());
        if (play) runFrames(1);
        return play;
    }

    void touch(bool down) {
        engine::Touch* finger = engine::Touch::create();
        // The middle of the screen, away from the shoot and pause buttons.
        finger->setTouchInfo(1, 640.0f, 360.0f);
        std::vector<engine::Touch*> touches{finger};
        if (down) {
            play->onTouchesBegan(touches, nullptr);
        } else {
            play->onTouchesEnded(touches, nullptr);
        }
    }

    CarAsset* car() const { return play->getCar(); }
    float carHeight() const { return car()->getPositionY() - play->getAppendedOrigin().y; }

    engine::RefPtr<SubmarineLayer> play;
};
