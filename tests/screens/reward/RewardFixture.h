#pragma once

#include "ScreenTest.h"

#include "engine/menus/Menu.h"
#include "engine/time/Clock.h"
#include "platform/PlatformSettings.h"
#include "screens/DailyRewardManager.h"
#include "screens/RewardMenu.h"

#include <fstream>

// The daily reward over a stand-in of the main menu: a running scene with a
// node for the popup and a locked-or-not menu, a device clock the case sets,
// and the time service answered by the stand-in Java download service.
class RewardFixture : public ScreenTest {
protected:
    static constexpr int64_t kStart = 1700000000;
    static constexpr int64_t kDay = DailyRewardManager::kDaySeconds;

    void SetUp() override {
        ScreenTest::SetUp();
        engine::Clock::setWallSource([this] { return static_cast<double>(now); });
        buildMenu();
    }
    void TearDown() override {
        DailyRewardManager::getInstance()->setParentLayer(nullptr, nullptr);
        engine::Clock::useSystemClocks();
        ScreenTest::TearDown();
    }

    // A fresh stand-in main menu handed to the manager, as each build does.
    void buildMenu() {
        menuScene = engine::Scene::create();
        popupParent = engine::Node::create();
        menuScene->addChild(popupParent);
        buttons = engine::Menu::create();
        menuScene->addChild(buttons);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(menuScene);
        } else {
            director->runWithScene(menuScene);
        }
        runFrames(1);
        DailyRewardManager::getInstance()->setParentLayer(popupParent, buttons);
    }
    // Stores the last reward time as a past session would have.
    void storedRewardTime(int64_t seconds) {
        store()->setIntegerForKey(DailyRewardManager::kLastRewardKey, static_cast<int>(seconds));
        store()->flush();
    }
    int storedRewardKey() { return store()->getIntegerForKey(DailyRewardManager::kLastRewardKey); }
    // The time service answers every request with this body from now on.
    void serverAnswers(const std::string& body) {
        const std::string file = folder + "answer" + std::to_string(answers++) + ".txt";
        std::ofstream(file) << body;
        java.serve(PlatformSettings::timeService(), file);
    }
    // The time service cannot be reached.
    void serverFails() { java.serve(PlatformSettings::timeService(), folder + "no-such-answer"); }
    // Runs the check and lets its answer, if any, arrive.
    void checkAndAnswer() {
        DailyRewardManager::getInstance()->checkAvailability();
        settleDownloads();
    }
    void settleDownloads() {
        java.awaitJavaThreads();
        runFrames(2);
    }
    std::vector<RewardMenu*> popups() const {
        std::vector<RewardMenu*> found;
        for (engine::Node* child : popupParent->getChildren()) {
            if (auto* popup = dynamic_cast<RewardMenu*>(child)) found.push_back(popup);
        }
        return found;
    }
    RewardMenu* showPopup() {
        storedRewardTime(kStart);
        now = kStart + kDay;
        serverAnswers(std::to_string(kStart + kDay));
        checkAndAnswer();
        return popups().empty() ? nullptr : popups().front();
    }

    int64_t now = kStart;
    engine::Scene* menuScene = nullptr;
    engine::Node* popupParent = nullptr;
    engine::Menu* buttons = nullptr;
    int answers = 0;
};
