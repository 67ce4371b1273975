#include "play/SubmarineLayer.h"

void GameplayLayer::pauseAllAnimations(engine::Node* /*root*/) {}

void GameplayLayer::resumeAllAnimations(engine::Node* /*root*/) {}

void GameplayLayer::pauseItemPressed(engine::MenuItem* /*item*/) {}

void GameplayLayer::pauseMenuPlayItemPressed() {}

void GameplayLayer::pauseMenuHomeItemPressed() {}

void GameplayLayer::pauseMenuRestartItemPressed() {}

void GameplayLayer::pauseMenuSoundItemPressed() {}

void GameplayLayer::pauseMenuMusicItemPressed() {}

void GameplayLayer::pauseMenuDidAppear() {}

void GameplayLayer::pauseMenuDidDisappear() {}

void GameplayLayer::gameOverMenuDidAppear() {}

void GameplayLayer::gameOverMenuDidDisappear() {}

void GameplayLayer::upgradeBoatItemPressed() {}

void GameplayLayer::UpgradeInfoLayerDelegateHideDidFinished() {}

void GameplayLayer::GameClosureLayerDelegateHideDidFinished() {}

void GameplayLayer::gameHelpDidFinished() {}

void GameplayLayer::restart() {}

void SubmarineLayer::restart() { GameplayLayer::restart(); }
