#include "play/SubmarineLayer.h"

bool GameplayLayer::startPropellerCar() { return false; }

bool GameplayLayer::startElephantCar() { return false; }

bool GameplayLayer::startChickenCar() { return false; }

void GameplayLayer::didStopPropellerCarPowerup() {}

void GameplayLayer::didStopElephantCarPowerUp() {}

void GameplayLayer::didStopChickenCarPowerUp() {}

void GameplayLayer::updatePropellerProgress(float /*percent*/) {}

void GameplayLayer::updateElephantCarProgress(float /*percent*/) {}

void GameplayLayer::updateChickenCarProgress(float /*percent*/) {}
