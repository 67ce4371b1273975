/*
 * Fills a loaded level scene with bubbles, a back button and the coin balance, and leads the
 * player back out. The balance is read from CoinsManager only when updateCoinsLabel runs, so a
 * caller that changes the coins while the screen is up has to call it again. Leaving goes through
 * GameNavigator, which supplies the previous screen and opens the next one.
 */
#include "shop/CoinsShopMenu.h"

#include "app/CoinsManager.h"
#include "app/GameNavigator.h"
#include "app/GameTypes.h"
#include "app/SoundManager.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/Menu.h"
#include "engine/sprites/Sprite.h"
#include "platform/SharedMediator.h"
#include "shop/ShopWidgets.h"

CoinsShopMenu* CoinsShopMenu::createSceneWithContentsOfFile(const std::string& path) {
    return engine::createWith(&CoinsShopMenu::initWithContentOfFile, path);
}

bool CoinsShopMenu::initWithContentOfFile(const std::string& path) {
    // The base class has to load the scene first, since the nodes used below come from it; without
    // a UI node there is nowhere to put the controls.
    if (!LevelScene::initWithContentOfFile(path) || !getUINode()) return false;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    origin_ = director->getAppendedOrigin();
    SharedMediator::sharedMediator()->trackView("CoinShopMenu");

    engine::Node* back = getBackUINode();
    addParticles(back, "Particles/Sea Particle/Bubble-1.plist", 480, 320);
    addParticles(back, "Particles/Sea Particle/Bubble-1.plist", 760, 320);
    addParticles(back, "Particles/Sea Particle/Nacilakebi.plist", 480, 320);
    addParticles(back, "Particles/Sea Particle/Bubble-2.plist", 200, 320);
    addParticles(back, "Particles/Sea Particle/Livlivi TOP.plist", 480, visibleSize_.height - 10);

    engine::Node* ui = getUINode();
    engine::MenuItemSprite* backItem =
        pictureButton("UpgradeCharacterMenu/back-02.png", 0, [this](engine::Ref*) { backItemPressed(); });
    backItem->setPosition(origin_ + engine::Vec2(73, 597));
    engine::Menu* menu = engine::Menu::create(backItem);
    menu->setPosition(0, 0);
    ui->addChild(menu, 1);

    const CoinMonitor monitor = addCoinMonitor(ui, "", origin_ + engine::Vec2(385, 85), 0.8f);
    coinsLabel_ = monitor.label;
    coinsIcon_ = monitor.icon;
    // Has to follow the two assignments above, as it works on the stored label and icon.
    updateCoinsLabel();
    return true;
}

void CoinsShopMenu::updateCoinsLabel() {
    if (coinsLabel_) coinsLabel_->setString(std::to_string(CoinsManager::getInstance()->getCoinsCount()));
    // Placed after the text is set, because the icon's place depends on the label, whose width
    // changes with the number of digits.
    placeCoinIconBeside(coinsIcon_, coinsLabel_);
}

void CoinsShopMenu::backItemPressed() {
    if (isLeaving_) return;
    SoundManager::getInstance()->playButtonSound();
    GameNavigator* navigator = GameNavigator::getInstance();
    // Without a navigator the press is still traced, as kSceneNone, and the screen stays.
    const int previous = navigator ? navigator->getPreviousSceneType() : kSceneNone;
    engine::trace::Event("shop.coins.back").field("previous", previous);
    if (!navigator) return;
    if (previous == kSceneMainMenu) {
        // Each branch records whether the opening succeeded, so after a failed one the flag stays
        // false and the button can be pressed again.
        isLeaving_ = navigator->openMainMenu() != nullptr;
    } else if (previous == kSceneUpgradeCharacter) {
        isLeaving_ = navigator->openUpgradeCharacterMenu();
    } else {
        isLeaving_ = navigator->openUpgradeBoatMenu(-1);
    }
}
