#pragma once

#include "app/GameTypes.h"
#include "engine/base/RefVector.h"
#include "engine/data/Value.h"
#include "engine/nodes/Node.h"
#include "shop/UpgradeBoatMenuItemDelegate.h"

#include <string>

namespace engine {
class Label;
class LabelAtlas;
class MenuItemSprite;
class Ref;
class Sprite;
}

// One card of the boat upgrade screen: the kind's five variants for the
// selected car on a strip seen through the card, the lamps of the segments
// reached, and a buy panel that sells the next step of the ladder. The card
// reads the selected car once, when it is built. Engine thread only.
class UpgradeBoatMenuItem : public engine::Node {
public:
    static constexpr float kTileRestY = 15.0f;

    // Null when the node cannot be initialised.
    static UpgradeBoatMenuItem* createNodeWithItemType(UpgradeBoatMenuItemType kind);
    virtual bool initWithItemType(UpgradeBoatMenuItemType kind);

    // Not owned.
    void setDelegate(UpgradeBoatMenuItemDelegate* delegate) { delegate_ = delegate; }

    // The strip tile in view; null while the strip slides.
    engine::Sprite* getActiveBoatItem() const;
    // A touch on the picture in view: opens the panel, or buys once it is open.
    void buy();

    void updateItemSegments();
    void updateLockSprites();
    void playSlideSound();

    void bottomArrowItemPressed(engine::Ref* item);
    void topArrowItemPressed(engine::Ref* item);
    void shopMenuItemPressed(engine::Ref* item);
    void cancelMenuItemPressed(engine::Ref* item);
    void buyMenuItemPressed(engine::Ref* item);

    void disableAllMenuItems();
    void showBuyItems();
    void hideBuyItems();

    UpgradeBoatMenuItemType getItemType() const { return kind_; }
    int getDisplayedVariant() const { return displayedVariant_; }
    engine::MenuItemSprite* getShopItem() const { return shopItem_; }
    engine::MenuItemSprite* getBuyItem() const { return yesItem_; }
    engine::MenuItemSprite* getCancelItem() const { return noItem_; }
    engine::Sprite* getBuyPanel() const { return panel_; }
    engine::LabelAtlas* getPriceLabel() const { return priceLabel_; }
    engine::Label* getGainLabel() const { return gainLabel_; }
    const engine::RefVector<engine::Sprite>& getLamps() const { return lamps_; }
    const engine::RefVector<engine::Sprite>& getPadlocks() const { return padlocks_; }

private:
    const engine::ValueVector& variants() const;
    void buildStrip(engine::Node* parent);
    void buildPanel();
    void buildLamps();
    void buildButtons();
    void slideStrip();
    void movePanelTo(float y);
    void fadeButtons(uint8_t browsing, uint8_t buying, bool buyingAfter);
    engine::Sprite* createGun(int variant) const;
    void traceCardPress(const char* button) const;

    UpgradeBoatMenuItemDelegate* delegate_ = nullptr;
    engine::ValueMap boatItem_;
    UpgradeBoatMenuItemType kind_ = kUpgradeAirTank;
    CarType car_ = kCarYellow;
    std::string carName_;
    int displayedVariant_ = 0;
    engine::MenuItemSprite* downItem_ = nullptr;
    engine::MenuItemSprite* upItem_ = nullptr;
    engine::MenuItemSprite* shopItem_ = nullptr;
    engine::MenuItemSprite* noItem_ = nullptr;
    engine::MenuItemSprite* yesItem_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* gainLabel_ = nullptr;
    engine::Label* descriptionLabel_ = nullptr;
    engine::Label* captionLabel_ = nullptr;
    engine::LabelAtlas* priceLabel_ = nullptr;
    engine::Sprite* coinIcon_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    engine::RefVector<engine::Sprite> tiles_;
    engine::RefVector<engine::Sprite> lamps_;
    engine::RefVector<engine::Sprite> padlocks_;
};
