/*
 * Switches seven numbered pieces and their animations on together, and drops the animation of a
 * thrown piece, or of all pieces when suction starts.
 */
#include "actors/FlowerFishChildAsset.h"

#include "actors/ActorParts.h"

#include <string>

bool FlowerFishChildAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!ObstacleAsset::initWithName(name, assetFile, parent)) return false;
    for (int i = 1; i <= kPieceCount; ++i) {
        LevelSprite* piece = requireBodySprite(std::to_string(i), assetFile);
        if (!piece) return false;
        pieces_.pushBack(piece);
    }
    // Comes after the loop so that the bodies of all pieces found are switched off too.
    setActive(false);
    return true;
}

void FlowerFishChildAsset::setActive(bool on) {
    ObstacleAsset::setActive(on);
    for (LevelSprite* piece : pieces_) {
        setPartBodyActive(piece, on);
        if (on) playPartAnimation(piece, "anim");
    }
}

void FlowerFishChildAsset::throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) {
    ObstacleAsset::throwChildToDirection(part, direction);
    clearPartAnimation(part);
}

void FlowerFishChildAsset::startMagnetize() {
    ObstacleAsset::startMagnetize();
    for (LevelSprite* piece : pieces_) clearPartAnimation(piece);
}
