#include "play/SubmarineLayer.h"

void SubmarineLayer::updateCoins(float /*dt*/) {}

void SubmarineLayer::updateBonusCoins(float /*dt*/) {}

void SubmarineLayer::updateLevelCompleteObject(float /*dt*/) {}

bool SubmarineLayer::isAllCoinActive(const engine::RefVector<CoinsAsset>& /*pool*/, int count) const { return count < 0; }
