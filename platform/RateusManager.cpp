/*
 * Counts launches or returns to the foreground and puts the rating dialog on the scene when the
 * count reaches a multiple of the configured period. calledFrom() stores the count and may call
 * showRateus(), which needs a host and locks the menus below the dialog. The dialog answers
 * through rateUsMenuAction(), which unlocks them and records the choice. The stored answer then
 * selects the next period, or ends the prompting once it is kRated.
 */
#include "platform/RateusManager.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "platform/ConfigManager.h"
#include "platform/MenuItemSwitch.h"
#include "platform/RateUsDialogHost.h"
#include "platform/SharedMediator.h"

namespace {

constexpr const char* kAnswerKey = "UserSelectButton";
constexpr const char* kCountKey = "AppRateusCount";

enum Answer { kNoAnswer = 0, kRated = 1, kDeclined = 2, kLater = 3 };
enum Button { kRateButton = 1, kLaterButton = 2 };
constexpr int kDialogZOrder = 100;

// A period of 0 means no prompt, and the caller tests for it before dividing. kRated falls into
// the default and so gives 0 too.
int periodForAnswer(int answer, const AppRateus& rateus) {
    switch (answer) {
    case kNoAnswer: return rateus.getCount();
    case kLater: return rateus.getLaterCount();
    case kDeclined: return rateus.getNoCount();
    default: return 0;
    }
}

} // namespace

RateusManager* RateusManager::sharedManager() {
    static RateusManager* instance = new RateusManager();
    return instance;
}

void RateusManager::calledFrom(bool fromForeground) {
    SharedMediator* mediator = SharedMediator::sharedMediator();
    const int answer = mediator->getIntForKey(kAnswerKey);
    if (answer == kRated) return;
    const AppRateus* rateus = ConfigManager::sharedConfigManager()->getApprateus();
    if (rateus->isChangeCountOnBecameActive() != fromForeground) return;
    const int counted = mediator->getIntForKey(kCountKey) + 1;
    mediator->setIntForKey(counted, kCountKey);
    mediator->synchronize();
    const int period = periodForAnswer(answer, *rateus);
    // With a period of 5 the prompt falls due at counts 5, 10, 15 and so on: showing it does not
    // reset the count, recording an answer does.
    if (period != 0 && counted % period == 0) showRateus();
}

void RateusManager::showRateus() {
    if (SharedMediator::sharedMediator()->getIntForKey(kAnswerKey) == kRated) return;
    engine::Director* director = engine::Director::getInstance();
    // At launch the prompt falls due before the first scene has started: it
    // joins that scene.
    engine::Scene* scene = director->getRunningScene() ? director->getRunningScene() : director->getNextScene();
    if (host_ == nullptr || scene == nullptr || !host_->canPromptOn(scene)) return;
    engine::Node* dialog = host_->createDialog(this);
    if (dialog == nullptr) return;
    // Locked only once the dialog exists, since its answer is what unlocks the menus: without a
    // dialog they would stay disabled.
    setTouchEnableOnLayer(scene, false);
    scene->addChild(dialog, kDialogZOrder);
    host_->showDialog(dialog);
}

void RateusManager::setTouchEnableOnLayer(engine::Node* node, bool enable) {
    setMenuItemsEnabled(node, enable, [this](const engine::Node* candidate) {
        return host_ != nullptr && host_->isDialog(candidate);
    });
}

void RateusManager::rateUsMenuAction(int button, int /*coins*/) {
    setTouchEnableOnLayer(engine::Director::getInstance()->getRunningScene(), true);
    recordChoice(button);
}

void RateusManager::recordChoice(int button) {
    SharedMediator* mediator = SharedMediator::sharedMediator();
    int answer = kNoAnswer;
    if (button == kRateButton) {
        mediator->sendEvent("AlertView", "Rateus", "Rate", 0);
        answer = kRated;
    } else if (button == kLaterButton) {
        mediator->sendEvent("AlertView", "Rateus", "Later", 0);
        answer = kLater;
    }
    // A plain close writes kNoAnswer, which replaces an earlier kLater and brings back the
    // getCount() period.
    mediator->setIntForKey(answer, kAnswerKey);
    mediator->setIntForKey(0, kCountKey);
    mediator->synchronize();
    // Comes after the flush, so the answer is already stored if the process is killed while the
    // store is in front.
    if (answer == kRated) mediator->openRateus();
}

void RateusManager::rateusMenuShouldReward(int /*coins*/) {}
