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

    coinsLabel_ = coinCountLabel("");
    if (coinsLabel_) {
        coinsLabel_->setPosition(origin_ + engine::Vec2(385, 85));
        coinsLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        coinsLabel_->setScale(0.8f);
        ui->addChild(coinsLabel_);
    }
    coinsIcon_ = shopSprite("CoinsShop/CoinICON-01.png");
    coinsIcon_->setAnchorPoint(engine::Vec2(1, 0.5f));
    coinsIcon_->setScale(0.8f);
    ui->addChild(coinsIcon_);
    updateCoinsLabel();
    return true;
}

void CoinsShopMenu::updateCoinsLabel() {
    if (coinsLabel_) coinsLabel_->setString(std::to_string(CoinsManager::getInstance()->getCoinsCount()));
    placeCoinIconBeside(coinsIcon_, coinsLabel_);
}

void CoinsShopMenu::backItemPressed() {
    if (isLeaving_) return;
    isLeaving_ = true;
    SoundManager::getInstance()->playButtonSound();
    GameNavigator* navigator = GameNavigator::getInstance();
    const int previous = navigator ? navigator->getPreviousSceneType() : kSceneNone;
    engine::trace::Event("shop.coins.back").field("previous", previous);
    if (!navigator) return;
    if (previous == kSceneMainMenu) {
        navigator->openMainMenu();
    } else if (previous == kSceneUpgradeCharacter) {
        navigator->openUpgradeCharacterMenu();
    } else {
        navigator->openUpgradeBoatMenu(-1);
    }
}
