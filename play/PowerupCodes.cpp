/*
 * Finds a powerup in two steps: drawnCode turns a random code into a fixed one, then fixedKind
 * looks that up. The caller supplies the draw, so equal arguments give equal kinds. Fixed and
 * unknown codes pass the first step unchanged.
 */
#include "play/PowerupCodes.h"

namespace {

// The fixed codes 1 to 9; 5 and 6 cross over (5 automatic bullets, 6
// fourfold coins), as the level tables were written.
std::optional<PowerupAssetType> fixedKind(int code) {
    switch (code) {
    case 1: return kPowerupMagnet;
    case 2: return kPowerupShield;
    case 3: return kPowerupTurbo;
    case 4: return kPowerupDoubleCoins;
    case 5: return kPowerupAutomaticBullets;
    case 6: return kPowerupFourfoldCoins;
    case 7: return kPowerupPropellerCar;
    case 8: return kPowerupElephantCar;
    case 9: return kPowerupChickenCar;
    default: return std::nullopt;
    }
}

// A random code's fixed code.
int drawnCode(int code, std::uint32_t r) {
    switch (code) {
    case 20: return static_cast<int>(r % 3) + 7;
    case 21: return static_cast<int>(r & 1) + 8;
    case 30: {
        int drawn = static_cast<int>(r & 3) + 1;
        // Leaves out 4, double coins: r = 7 gives 3 + 1 = 4, which becomes 5.
        return drawn == 4 ? 5 : drawn;
    }
    case 31: return static_cast<int>(r % 5) + 1;
    case 32: {
        int drawn = static_cast<int>(r % 5) + 1;
        // Closes the gap at 4: draws 4 and 5 become 5 and 6.
        return drawn > 3 ? drawn + 1 : drawn;
    }
    case 33: {
        int drawn = static_cast<int>(r % 3) + 1;
        // The possible results are 1, 2 and 4, so turbo is left out.
        return drawn == 3 ? 4 : drawn;
    }
    default: return code;
    }
}

} // namespace

std::optional<PowerupAssetType> powerupKindForCode(int code, std::uint32_t draw) {
    return fixedKind(drawnCode(code, draw));
}
