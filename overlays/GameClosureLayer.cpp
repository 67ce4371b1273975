/*
 * Builds the closing panel, parks it out of sight above the screen, and supplies the moves that
 * bring it to the centre and take it back. init loads the picture first, since the positions are
 * worked out from the panel's size.
 */
#include "overlays/GameClosureLayer.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/sprites/Sprite.h"

GameClosureLayer* GameClosureLayer::create() { return engine::createWith(&GameClosureLayer::init); }

GameClosureLayer::~GameClosureLayer() = default;

bool GameClosureLayer::init() {
    if (!initWithPicture("GameClosureLayer Menu", "ClosureLayer/end.png")) return false;
    getPanel()->setPosition(abovePosition());
    const engine::Size panel = getPanel()->getContentSize();
    const engine::Color4B color(232, 72, 22, 255);
    // The message starts 65 in from the left, so this width leaves 60 free on the right: on a
    // panel 800 wide it runs from 65 to 740.
    const float width = panel.width - 125.0f;
    addTexts({PanelText("congretulations", 65.0f, engine::Vec2(panel.width / 2.0f, panel.height - 78.0f),
                        engine::Vec2(0.5f, 0.5f), color, engine::TextHAlignment::LEFT, width),
              PanelText("yourMission", 56.0f, engine::Vec2(panel.width / 2.0f, panel.height - 175.0f),
                        engine::Vec2(0.5f, 0.5f), color, engine::TextHAlignment::LEFT, width),
              PanelText("congretulationsMessage", 53.0f, engine::Vec2(65.0f, panel.height / 2.0f),
                        engine::Vec2(0.0f, 1.0f), color, engine::TextHAlignment::LEFT, width)});
    return true;
}

engine::Vec2 GameClosureLayer::abovePosition() const {
    // Half a panel height above the top edge leaves nothing showing: with 640 visible and a panel
    // 400 high, the centre sits at 840.
    return engine::Vec2(visibleSize().width / 2.0f, visibleSize().height + getPanel()->getContentSize().height / 2.0f);
}

engine::FiniteTimeAction* GameClosureLayer::showAction() {
    const engine::Vec2 centre(visibleSize().width / 2.0f, visibleSize().height / 2.0f);
    return engine::EaseOut::create(engine::MoveTo::create(0.3f, centre), 0.5f);
}

engine::FiniteTimeAction* GameClosureLayer::hideAction() {
    return engine::EaseOut::create(engine::MoveTo::create(0.4f, abovePosition()), 1.0f);
}

void GameClosureLayer::notifyHidden() {
    if (delegate_) delegate_->GameClosureLayerDelegateHideDidFinished();
}
