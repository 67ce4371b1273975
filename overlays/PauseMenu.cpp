#include "overlays/PauseMenu.h"

PauseMenu* PauseMenu::create() {
    return engine::createWith(&PauseMenu::init);
}

bool PauseMenu::init() {
    return engine::Layer::init();
}

PauseMenu::~PauseMenu() {
    delegate_ = nullptr;
}

void PauseMenu::showWithAnimation() {
    if (delegate_) delegate_->pauseMenuDidAppear();
}

void PauseMenu::hideWithAnimation() {
    if (delegate_) delegate_->pauseMenuDidDisappear();
}

void PauseMenu::menuItemPressed(engine::Ref* /*sender*/) {}

void PauseMenu::menuAction(engine::Ref* /*sender*/) {}
