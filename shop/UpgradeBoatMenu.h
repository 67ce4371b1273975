#pragma once

#include "app/GameTypes.h"
#include "engine/base/RefVector.h"
#include "level/LevelScene.h"
#include "shop/UpgradeBoatMenuItem.h"

#include <string>

class CarAsset;
namespace engine {
class Label;
class LabelAtlas;
class MenuItemSprite;
class ParticleSystemQuad;
class Ref;
class Sprite;
}

// The garage: the selected car bobbing above five upgrade cards, the coin
// balance, the way to the map, the car shop, the coin shop and the main menu,
// and GO into the current level. First-time players get an arrow towards the
// air tank and then the battery card; a run lost for air or battery leaves a
// warning until the matching upgrade is bought.
class UpgradeBoatMenu : public LevelScene, public UpgradeBoatMenuItemDelegate {
public:
    // The warning kinds; any other value shows none.
    static constexpr int kLowAirWarning = 1;
    static constexpr int kLowBatteryWarning = 2;
    // Button tags.
    enum ButtonTag { kMapButton = 0, kCarShopButton = 1, kCoinShopButton = 2, kGoButton = 3, kHomeButton = 4 };

    // Null when the scene file cannot be loaded.
    static UpgradeBoatMenu* createSceneWithContentsOfFile(const std::string& path, int warning);
    using LevelScene::initWithContentOfFile;
    virtual bool initWithContentOfFile(const std::string& path, int warning);
    void boatItemUpgraded(UpgradeBoatMenuItemType kind, int price, engine::Sprite* gun) override;

    void menuItemPressed(engine::Ref* item);
    void upgradeBoatHelp(UpgradeBoatMenuItemType kind);
    static bool isUpgradeBoatHelp(UpgradeBoatMenuItemType kind);
    void shakeCharacter(float amplitude);
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    std::string getTraceName() const override { return "UpgradeBoatMenu"; }

    CarAsset* getCar() const { return car_; }
    const engine::RefVector<UpgradeBoatMenuItem>& getCards() const { return cards_; }
    engine::Sprite* getHelpArrow() const { return helpArrow_; }
    engine::Sprite* getWarningBalloon() const { return warningBalloon_; }
    engine::Label* getLowOxygenLabel() const { return lowOxygenLabel_; }
    engine::Label* getLowBatteryLabel() const { return lowBatteryLabel_; }
    engine::LabelAtlas* getCoinsLabel() const { return coinsLabel_; }

private:
    void createButtons();
    void createCar();
    void createDecor();
    void createCards();
    void createCoins();
    void createHelpArrow();
    void createWarning(int warning);
    void updateCoins();

    engine::Size visibleSize_;
    engine::Vec2 origin_;
    engine::LabelAtlas* coinsLabel_ = nullptr;
    engine::Sprite* coinsIcon_ = nullptr;
    CarAsset* car_ = nullptr;
    engine::ParticleSystemQuad* upgradeBurst_ = nullptr;
    engine::Sprite* helpArrow_ = nullptr;
    engine::Sprite* warningBalloon_ = nullptr;
    engine::Sprite* batteryWarningIcon_ = nullptr;
    engine::Label* lowBatteryLabel_ = nullptr;
    engine::Label* lowOxygenLabel_ = nullptr;
    engine::Sprite* airWarningIcon_ = nullptr;
    engine::RefVector<UpgradeBoatMenuItem> cards_;
};
