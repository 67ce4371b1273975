/*
 * Fills the panel base class with one picture and two texts and supplies its fades. init leaves
 * the panel invisible, showAction and hideAction each create a new 0.2 second action, and
 * notifyHidden passes the end of the hiding on to the delegate.
 */
#include "overlays/UpgradeInfoLayer.h"

#include "engine/actions/ColorActions.h"
#include "engine/sprites/Sprite.h"

UpgradeInfoLayer* UpgradeInfoLayer::create() { return engine::createWith(&UpgradeInfoLayer::init); }

UpgradeInfoLayer::~UpgradeInfoLayer() = default;

bool UpgradeInfoLayer::init() {
    if (!initWithPicture("UpgradeInfoLayer Menu", "UpgradeInfo/info.png")) return false;
    getPanel()->setPosition(visibleSize().width / 2.0f, visibleSize().height / 2.0f);
    // Starts invisible, so that the panel does not appear at full opacity before the fade-in runs.
    getPanel()->setOpacity(0);
    const engine::Size panel = getPanel()->getContentSize();
    // Offsets are taken from the picture's size, not the screen's.
    addTexts({PanelText("upgradeAirTankToGoFurther", 53.0f,
                        engine::Vec2(panel.width / 2.0f - 80.0f, panel.height / 2.0f + 55.0f), engine::Vec2(0.5f, 1.0f),
                        engine::Color4B(232, 72, 22, 255), engine::TextHAlignment::CENTER, 445.0f),
              PanelText("lowOxygen", 47.0f, engine::Vec2(panel.width / 2.0f - 33.0f, panel.height - 56.0f),
                        engine::Vec2(0.5f, 0.5f), engine::Color4B(255, 173, 64, 255), engine::TextHAlignment::CENTER,
                        320.0f)});
    return true;
}

engine::FiniteTimeAction* UpgradeInfoLayer::showAction() { return engine::FadeIn::create(0.2f); }

engine::FiniteTimeAction* UpgradeInfoLayer::hideAction() { return engine::FadeOut::create(0.2f); }

void UpgradeInfoLayer::notifyHidden() {
    // The delegate is optional and not owned; whoever sets it must reset it before destroying it.
    if (delegate_) delegate_->UpgradeInfoLayerDelegateHideDidFinished();
}
