/*
 * Declares the selection screen, a level scene that is also the delegate of its own buy popup. Its
 * state falls into two parts: the page and the car and driver types being looked at, and pointers
 * to the widgets that present them. Button handlers and popup callbacks are the entry points for
 * the player, while the create and update methods build the widgets and refresh them from that
 * state. The item tables, read during initialisation, supply names, unlock levels, attributes and
 * prices.
 */
#pragma once

#include "app/GameTypes.h"
#include "engine/data/Value.h"
#include "level/LevelScene.h"
#include "shop/BuyPopupLayerDelegate.h"

#include <array>
#include <string>

// Forward declarations are enough because this header uses these types only through pointers; code
// that calls their methods has to include their own headers.
class BuyPopupLayer;
class CarAsset;
class ThumbProgressPrimer;
namespace engine {
class ClippingNode;
class Label;
class LabelAtlas;
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}

// How the centre preview is rebuilt: in place, or sliding in from a side.
enum CreateItemAniamtionType : int { None = 0, FromLeft = 1, FromRight = 2 };

// The car and driver selection: the car and driver looked at on a stage
// between two small monitors showing the previous and the next one, above
// an info monitor with the car's gauges and name or the driver's name and
// price, or why it cannot be chosen yet. Cars are taken and selected free
// once available; a priced driver is bought with coins through the buy
// popup. Engine thread only.
class UpgradeCharacterMenu : public LevelScene, public BuyPopupLayerDelegate {
public:
    // Sizes the four row arrays below and the table of row heights. Raising it also needs another
    // height and another attribute key, since both are indexed up to this count.
    static constexpr int kAttributeCount = 5;

    // Null when the scene file cannot be loaded.
    static UpgradeCharacterMenu* createSceneWithContentsOfFile(const std::string& path);
    void update(float dt) override;
    bool initWithContentOfFile(const std::string& path) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void buyPopupLayerDidAppear() override;
    void buyPopupLayerDidDisappear() override;
    void buyPopupLayerAcceptPressed() override;
    void buyPopupLayerDiscardPressed() override;

    // This and the next two builders run once, from initialisation. A second call would add a
    // second set of nodes and leave the first on screen with no pointer to it.
    void createMenuItems();
    void createProgresses();
    void createLabels();
    // Both update methods need the builders to have run and the item tables to be loaded. They
    // read the current type, so change that first and then call the one for the page shown.
    void updateCarInfo(bool animated);
    void updateCharacterInfo();
    void setItemPrice(int price);

    // The player's actions.
    void leftArrowItemPressed(engine::Ref* item);
    void rightArrowItemPressed(engine::Ref* item);
    void boatItemPressed(engine::Ref* item);
    void characterItemPressed(engine::Ref* item);
    void selectItemPressed(engine::Ref* item);
    void backItemPressed(engine::Ref* item);
    void upgradeBoatItemPressed(engine::Ref* item);

    void createCurrentItemWithAnimation(CreateItemAniamtionType kind);
    void createNextItem();
    void createPreviousItem();
    void rearrangedCharacters();

    std::string getTraceName() const override { return "UpgradeCharacterMenu"; }

    // The page decides which of the two current types is on view; both are kept, so the car looked
    // at isn't lost while drivers are shown.
    bool isCarPage() const { return isCarPage_; }
    bool isSliding() const { return isSliding_; }
    CarType getCurrentCarType() const { return currentCarType_; }
    DriverType getCurrentDriverType() const { return currentDriverType_; }
    CarAsset* getCurrentItem() const { return currentItem_; }
    CarAsset* getNextItem() const { return nextItem_; }
    CarAsset* getPreviousItem() const { return previousItem_; }
    BuyPopupLayer* getBuyPopup() const { return buyPopup_; }
    // A node of the loaded scene file, found by name. It is separate from the coin label and icon,
    // which createLabels adds in code.
    engine::Node* getCoinMonitor() const { return coinMonitor_; }
    engine::ClippingNode* getRightMonitor() const { return rightMonitor_; }
    engine::ClippingNode* getLeftMonitor() const { return leftMonitor_; }
    engine::MenuItemSprite* getSelectedItem() const { return selectedItem_; }
    engine::MenuItemSprite* getSelectItem() const { return selectItem_; }
    engine::MenuItemSprite* getBoatItem() const { return boatItem_; }
    engine::MenuItemSprite* getCharacterItem() const { return characterItem_; }
    engine::LabelAtlas* getCoinsLabel() const { return coinsLabel_; }
    engine::Sprite* getCoinsIcon() const { return coinsIcon_; }
    engine::Label* getPriceLabel() const { return priceLabel_; }
    engine::Label* getCarNameLabel() const { return carNameLabel_; }
    engine::Label* getCharacterNameLabel() const { return characterNameLabel_; }
    engine::Label* getDescriptionLabel() const { return descriptionLabel_; }
    engine::Label* getChangeBoatLabel() const { return changeBoatLabel_; }
    engine::Sprite* getLockSprite() const { return lockSprite_; }
    // The attribute runs from 0 to 4, in the order of the rows from the top. Anything else,
    // negative numbers included, throws std::out_of_range.
    ThumbProgressPrimer* getValueBar(int attribute) const { return valueBars_.at(attribute); }
    ThumbProgressPrimer* getCeilingBar(int attribute) const { return ceilingBars_.at(attribute); }
    const std::array<engine::Sprite*, 4>& getInterferenceStrips() const { return interferenceStrips_; }

private:
    // Stores the new screen sprite through the reference parameter and fills the strip slots
    // firstStrip and firstStrip + 1, so firstStrip may be at most 2.
    engine::ClippingNode* createMonitor(float x, bool mirrored, engine::Sprite*& screen, float firstStripY,
                                        float secondStripY, int firstStrip);
    void setStatRowsVisible(bool visible);
    void showLock(const std::string& textKey);
    void updateCoins();
    CarAsset* createPreview(CarType car, DriverType driver);
    void slideEnded(CarAsset* preview);
    void stepAndSlide(int step);
    void openBuyPopup(bool twoButtons, const std::string& text, int price);
    bool isStoredSelection() const;
    enum class Exit { MainMenu, Garage, CoinShop };
    void leave(Exit exit);
    // Turns layout coordinates into screen ones: with an origin of (0, 20), at(73, 597) gives (73,
    // 617). Widgets placed without it would be off on displays whose origin isn't zero.
    engine::Vec2 at(float x, float y) const { return origin_ + engine::Vec2(x, y); }

    engine::Size visibleSize_;
    engine::Vec2 origin_;
    bool isCarPage_ = true;
    bool isSliding_ = false;
    bool isLeaving_ = false;
    // The types looked at, not necessarily the ones selected. Initialisation replaces these
    // defaults with the stored selection.
    CarType currentCarType_ = kCarYellow;
    DriverType currentDriverType_ = kDriverSergeant;
    // Filled once from the property lists. The update methods hold references to entries while
    // they run, so the maps must not be reloaded during a refresh.
    engine::ValueMap carItems_;
    engine::ValueMap characterItems_;
    CarAsset* currentItem_ = nullptr;
    CarAsset* nextItem_ = nullptr;
    CarAsset* previousItem_ = nullptr;
    engine::Node* coinMonitor_ = nullptr;
    engine::LabelAtlas* coinsLabel_ = nullptr;
    engine::Sprite* coinsIcon_ = nullptr;
    // Index i in these four arrays is one gauge row, and the same i picks its attribute key. The
    // braces make every slot null until createProgresses fills it.
    std::array<ThumbProgressPrimer*, kAttributeCount> ceilingBars_{};
    std::array<ThumbProgressPrimer*, kAttributeCount> valueBars_{};
    std::array<engine::Label*, kAttributeCount> statLabels_{};
    std::array<engine::Sprite*, kAttributeCount> statTracks_{};
    // The button pointers below are borrowed: the items are added to this menu, and the menu to
    // the UI node.
    engine::Menu* menu_ = nullptr;
    engine::MenuItemSprite* backItem_ = nullptr;
    engine::MenuItemSprite* leftArrowItem_ = nullptr;
    engine::MenuItemSprite* rightArrowItem_ = nullptr;
    engine::MenuItemSprite* boatItem_ = nullptr;
    engine::MenuItemSprite* characterItem_ = nullptr;
    // These two lie on the same spot, so just one should be visible at a time.
    engine::MenuItemSprite* selectedItem_ = nullptr;
    engine::MenuItemSprite* selectItem_ = nullptr;
    engine::MenuItemSprite* upgradeBoatItem_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
    engine::Label* characterNameLabel_ = nullptr;
    engine::Sprite* priceCoinIcon_ = nullptr;
    // Slots 0 and 1 belong to the right monitor, 2 and 3 to the left. update moves all four
    // without null checks.
    std::array<engine::Sprite*, 4> interferenceStrips_{};
    engine::Sprite* rightMonitorScreen_ = nullptr;
    engine::Sprite* leftMonitorScreen_ = nullptr;
    engine::ClippingNode* rightMonitor_ = nullptr;
    engine::ClippingNode* leftMonitor_ = nullptr;
    // Its height depends on what the info monitor shows: 144 for a usable car, 136 for an
    // available driver, 130 for an outdated car and 90 for anything locked.
    engine::Sprite* infoMonitorLine_ = nullptr;
    engine::Label* carNameLabel_ = nullptr;
    // The padlock, the locked label and the description go together: showLock shows all three, and
    // both update methods hide all three when the item isn't locked.
    engine::Sprite* lockSprite_ = nullptr;
    engine::Label* lockedLabel_ = nullptr;
    engine::Label* descriptionLabel_ = nullptr;
    engine::Label* changeBoatLabel_ = nullptr;
    BuyPopupLayer* buyPopup_ = nullptr;
};
