/*
 * Connects the prompt policy to the concrete main menu and rate-us dialog, which pass through the
 * host interface as plain scenes and nodes.
 */
#include "app/flow/RateUsPrompt.h"

#include "overlays/RateUsMenu.h"
#include "platform/RateUsDialogHost.h"
#include "platform/RateusManager.h"
#include "screens/MainMenu.h"

namespace {

class RateUsPromptHost final : public RateUsDialogHost {
public:
    bool canPromptOn(engine::Scene* scene) override { return dynamic_cast<MainMenu*>(scene) != nullptr; }
    // Without a reward: the prompt pays nothing.
    engine::Node* createDialog(RateUsMenuDelegate* delegate) override { return RateUsMenu::createWithDelegate(delegate); }
    void showDialog(engine::Node* dialog) override {
        // A null or a node of another type fails the cast and is ignored.
        if (auto* rateUs = dynamic_cast<RateUsMenu*>(dialog)) rateUs->show();
    }
    bool isDialog(const engine::Node* node) override { return dynamic_cast<const RateUsMenu*>(node) != nullptr; }
};

} // namespace

void installRateUsPrompt() {
    // Static because the manager is given its address, which has to outlive this call.
    static RateUsPromptHost host;
    RateusManager::sharedManager()->setDialogHost(&host);
}
