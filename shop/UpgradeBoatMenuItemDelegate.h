#pragma once

#include "app/GameTypes.h"

namespace engine {
class Sprite;
}

// Told by an upgrade card after each purchase.
class UpgradeBoatMenuItemDelegate {
public:
    // The gun is the new gun sprite for the car when the kind is the gun
    // (autoreleased, not yet added anywhere); null for every other kind.
    virtual void boatItemUpgraded(UpgradeBoatMenuItemType kind, int price, engine::Sprite* gun) = 0;

protected:
    UpgradeBoatMenuItemDelegate() = default;
};
