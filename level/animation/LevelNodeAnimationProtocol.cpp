#include "level/animation/LevelNodeAnimationProtocol.h"

LevelNodeAnimationProtocol::LevelNodeAnimationProtocol() = default;

LevelNodeAnimationProtocol::~LevelNodeAnimationProtocol() = default;

void LevelNodeAnimationProtocol::setActiveAnimation(LevelAnimation* animation) { activeAnimation_ = animation; }

LevelAnimation* LevelNodeAnimationProtocol::getAnimationWithName(const std::string& /*name*/) { return nullptr; }

void LevelNodeAnimationProtocol::createAnimationsFromDictionary(LevelDictionary* /*dictionary*/) {}

void LevelNodeAnimationProtocol::visitActiveAnimation() {}

void LevelNodeAnimationProtocol::pauseAnimation() {}

void LevelNodeAnimationProtocol::resumeAnimation() {}
