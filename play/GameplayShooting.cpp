#include "play/SubmarineLayer.h"

void GameplayLayer::shootItemPressed() {}

void GameplayLayer::startFire() {}

void GameplayLayer::fireRocket(BulletAsset* /*bullet*/) {}

void GameplayLayer::fireShotGun() {}

void GameplayLayer::fireProgramRocket() {}

void GameplayLayer::automaticFireProgramRocket() {}

void SubmarineLayer::updateCharacterBullets(float /*dt*/) {}
