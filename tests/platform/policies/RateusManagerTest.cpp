/*
 * Checks when the rate-us policy prompts, what it disables while a dialog is up and how an answer
 * changes later prompts. The fixture runs a small main menu and gives the shared manager a fake
 * dialog host, which records dialogs instead of presenting them. Cases load their periods through
 * the cached configuration, send launches and returns through calledFrom(), and answer through
 * rateUsMenuAction(). The answer and the event counter live in the settings store, where cases can
 * seed and read them.
 */
#include "platform/RateusManager.h"

#include "PolicyFixture.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "platform/RateUsDialogHost.h"

#include <set>

namespace {

// The overlays' dialog reduced to what the policy sees: a node with a button.
class FakeDialogHost : public RateUsDialogHost {
public:
    // The policy asks this before prompting. Setting promptScene to null makes it refuse a running
    // scene.
    bool canPromptOn(engine::Scene* scene) override { return scene == promptScene; }
    engine::Node* createDialog(RateUsMenuDelegate* dialogDelegate) override {
        // Kept so that a case can answer as the dialog would, through the delegate the policy
        // passed in.
        delegate = dialogDelegate;
        engine::Node* dialog = engine::Node::create();
        button = engine::MenuItem::create();
        dialog->addChild(engine::Menu::create(button));
        dialogs.insert(dialog);
        return dialog;
    }
    // Only records the dialog. Its place in the scene must therefore come from the manager, which
    // is what the parent and z-order checks rely on.
    void showDialog(engine::Node* dialog) override { shown.push_back(dialog); }
    bool isDialog(const engine::Node* node) override { return dialogs.count(node) != 0; }

    engine::Scene* promptScene = nullptr;
    RateUsMenuDelegate* delegate = nullptr;
    engine::MenuItem* button = nullptr;
    // Addresses used for identity only; the set neither owns nor reads the nodes.
    std::set<const engine::Node*> dialogs;
    std::vector<engine::Node*> shown;
};

class RateusManagerTest : public PolicyFixture {
protected:
    void SetUp() override {
        PolicyFixture::SetUp();
        mainMenu = engine::Scene::create();
        playButton = engine::MenuItem::create();
        // Sits one level deeper than playButton, inside a panel, so disabling only the scene's
        // direct menus would be noticed.
        nestedButton = engine::MenuItem::create();
        mainMenu->addChild(engine::Menu::create(playButton));
        engine::Node* panel = engine::Node::create();
        panel->addChild(engine::Menu::create(nestedButton));
        mainMenu->addChild(panel);
        engine::Director::getInstance()->runWithScene(mainMenu);
        // One frame makes the menu the running scene before a case asks for a prompt.
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        host.promptScene = mainMenu;
        manager->setDialogHost(&host);
    }
    void TearDown() override {
        // The manager is shared and outlives this fixture, while host is a member of it; without
        // this call the manager would keep a dangling pointer.
        manager->setDialogHost(nullptr);
        PolicyFixture::TearDown();
    }

    // The order is count, laterCount, noCount, and the table rows follow it: 3, 5, 4 means 5 after
    // Later and 4 after a refusal.
    void configure(bool countForeground, int count, int laterCount, int noCount) {
        engine::ValueMap config = sampleConfig("cached");
        config["RateUs"] = engine::ValueMap{{"ChangeCountOnBecameActive", countForeground},
                                            {"Count", count},
                                            {"LaterCount", laterCount},
                                            {"NoCount", noCount}};
        writeCached(config);
        store()->setStringForKey("AppVersion", "1");
        ConfigManager::sharedConfigManager()->loadConfig();
    }

    RateusManager* manager = RateusManager::sharedManager();
    FakeDialogHost host;
    engine::Scene* mainMenu = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* nestedButton = nullptr;
};

struct PeriodCase {
    const char* name;
    bool countForeground;
    int count, laterCount, noCount;
    // As the table uses it: 0 no answer yet, 1 rated, 2 refused, 3 later.
    int storedAnswer;
    // 'L' a launch, 'F' a return to the foreground.
    const char* events;
    std::vector<int> promptsAfterEvent;  // 1-based positions in events
    int finalCounter;
};

class RateusPeriods : public RateusManagerTest, public testing::WithParamInterface<PeriodCase> {};

TEST_P(RateusPeriods, PromptsEveryPeriodOfTheCountedEvents) {
    const PeriodCase& c = GetParam();
    configure(c.countForeground, c.count, c.laterCount, c.noCount);
    store()->setIntegerForKey("UserSelectButton", c.storedAnswer);
    std::vector<int> prompts;
    const std::string events = c.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // A prompt is noticed by the list growing, since dialogs are never removed from it.
        const std::size_t before = host.shown.size();
        manager->calledFrom(events[i] == 'F');
        if (host.shown.size() != before) prompts.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(prompts, c.promptsAfterEvent);
    EXPECT_EQ(store()->getIntegerForKey("AppRateusCount"), c.finalCounter);
}

// In LFLFLLLLL the launches are events 1, 3, 5, 6, 7, 8 and 9, so a period of 3 prompts at events
// 5 and 8 and the counter ends at 7. Prompting does not restart the counter. After a rating
// nothing is counted, while a period of 0 or an unknown answer counts without prompting.
INSTANTIATE_TEST_SUITE_P(
    Table, RateusPeriods,
    testing::Values(
        PeriodCase{"LaunchesWithNoAnswer", false, 3, 5, 4, 0, "LFLFLLLLL", {5, 8}, 7},
        PeriodCase{"ReturnsWithNoAnswer", true, 3, 5, 4, 0, "FLFLFFFFF", {5, 8}, 7},
        PeriodCase{"AfterLater", false, 3, 5, 4, 3, "LLLLLLLLLL", {5, 10}, 10},
        PeriodCase{"AfterRefusal", false, 3, 5, 4, 2, "LLLLLLLL", {4, 8}, 8},
        PeriodCase{"AfterRating", false, 1, 1, 1, 1, "LLLFFF", {}, 0},
        PeriodCase{"PeriodZeroStillCounts", false, 0, 5, 4, 0, "LLLL", {}, 4},
        PeriodCase{"UnknownAnswer", false, 1, 1, 1, 7, "LL", {}, 2}),
    [](const testing::TestParamInfo<PeriodCase>& info) { return info.param.name; });

TEST_F(RateusManagerTest, ADialogOverTheMainMenuDisablesOnlyTheMenusButtons) {
    // With all periods at 1 the first launch already prompts.
    configure(false, 1, 1, 1);
    manager->calledFrom(false);
    ASSERT_EQ(host.shown.size(), 1u);
    engine::Node* dialog = host.shown.front();
    EXPECT_EQ(dialog->getParent(), mainMenu);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_FALSE(playButton->isEnabled());
    EXPECT_FALSE(nestedButton->isEnabled());
    // The dialog hangs below the same scene, so the walk that disables buttons has to leave out
    // its subtree, or nobody could answer.
    EXPECT_TRUE(host.button->isEnabled());

    // Answering is what gives the menu's buttons back.
    host.delegate->rateUsMenuAction(2, 0);
    EXPECT_TRUE(playButton->isEnabled());
    EXPECT_TRUE(nestedButton->isEnabled());
}

TEST_F(RateusManagerTest, APromptDueOnAnotherSceneIsLost) {
    // With a period of 2 the prompt falls due at launch 2, where the scene refuses it. Launch 3
    // shows nothing although the menu is back, so the prompt is not made up for; launch 4 is the
    // next one due.
    configure(false, 2, 2, 2);
    host.promptScene = nullptr;  // the running scene is not the main menu
    manager->calledFrom(false);
    manager->calledFrom(false);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(playButton->isEnabled());
    host.promptScene = mainMenu;
    manager->calledFrom(false);
    EXPECT_TRUE(host.shown.empty());
    manager->calledFrom(false);
    EXPECT_EQ(host.shown.size(), 1u);
}

struct AnswerCase {
    int button;
    int storedAnswer;
};

class RateusAnswers : public RateusManagerTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(RateusAnswers, StoreTheAnswerAndRestartTheCount) {
    configure(false, 3, 5, 4);
    // Starts at 2 so that the restart to 0 is visible.
    store()->setIntegerForKey("AppRateusCount", 2);
    manager->rateUsMenuAction(GetParam().button, 50);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store()->getIntegerForKey("UserSelectButton", -1), GetParam().storedAnswer);
    EXPECT_EQ(store()->getIntegerForKey("AppRateusCount", -1), 0);
}

// Button numbers are not the stored values: 2 is stored as 3, and a number without a meaning of
// its own, such as 5, is stored as 0.
INSTANTIATE_TEST_SUITE_P(Table, RateusAnswers,
                         testing::Values(AnswerCase{1, 1}, AnswerCase{2, 3}, AnswerCase{0, 0}, AnswerCase{5, 0}));

TEST_F(RateusManagerTest, AfterRatingNoDialogEverShows) {
    configure(false, 1, 1, 1);
    manager->rateUsMenuAction(1, 0);
    manager->calledFrom(false);
    // Asking for the dialog directly must respect the rating too, not just the counted path.
    manager->showRateus();
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(RateusManagerTest, WithoutADialogHostNothingIsDisabled) {
    configure(false, 1, 1, 1);
    manager->setDialogHost(nullptr);
    manager->calledFrom(false);
    EXPECT_TRUE(playButton->isEnabled());
    // The event still counts without a host; only the prompt is dropped.
    EXPECT_EQ(store()->getIntegerForKey("AppRateusCount"), 1);
}

} // namespace
