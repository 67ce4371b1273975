/*
 * Opens the selection screen for the cases built on it and finds the buttons of its popup. The
 * unlock level goes into the store before the screen is made, so the screen is built with that
 * level already in place. A screen that cannot be made fails the case and is returned as null.
 */
#pragma once

#include "tests/shop/support/ShopFixture.h"

#include "app/CharacterManager.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "shop/BuyPopupLayer.h"
#include "shop/UpgradeCharacterMenu.h"

// The generated data: Yellow usable from 0 and outdated from 4, Green 4 to 8,
// Carroty from 8; drivers Red (level 3, 500 coins), Skipper (6, 1000) and
// Orvik (9, 2000) are sold, the others free.
class SelectionFixture : public ShopFixture {
protected:
    UpgradeCharacterMenu* open(int lastUnlockedLevel = 0) {
        store()->setIntegerForKey("LastUnlockedLevelIndex", lastUnlockedLevel);
        UpgradeCharacterMenu* screen = UpgradeCharacterMenu::createSceneWithContentsOfFile(kScene);
        EXPECT_NE(screen, nullptr);
        if (screen) show(screen);
        return screen;
    }
    static CharacterManager& garage() { return *CharacterManager::getInstance(); }
    // A missing popup gives an empty list, which a size check can report. With two buttons, index
    // 0 accepts.
    static std::vector<engine::MenuItem*> popupButtons(BuyPopupLayer* popup) {
        std::vector<engine::MenuItem*> items;
        if (!popup) return items;
        for (engine::Node* child : popup->getPanel()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                for (engine::Node* item : menu->getChildren()) items.push_back(dynamic_cast<engine::MenuItem*>(item));
            }
        }
        return items;
    }
    static constexpr const char* kScene = "Levels/UpgradeCharacterScene.lvplist";
};
