#pragma once

#include "app/GameTypes.h"

#include <cstdint>
#include <optional>

// The kind a powerup timeline entry's "Type" code puts into a bubble. The
// random codes (20, 21, 30 to 33) draw from `draw`, a fresh 32-bit random
// value per entry; an unknown code gives no kind (the bubble keeps the one
// it had).
std::optional<PowerupAssetType> powerupKindForCode(int code, std::uint32_t draw);
