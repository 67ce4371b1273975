/*
 * Builds a school from a formation file and moves its fish. Each figure becomes one prepared move
 * per fish, kept and run again in later activations. Fish, rest places, bob offsets, bob
 * directions and the moves of a figure share one index, so their order must stay the same. Between
 * figures and during them, the frame update adds a small up and down swing to each fish that is
 * neither thrown nor under suction.
 */
#include "actors/FishSchoolAsset.h"

#include "actors/ActorParts.h"
#include "app/GameRandom.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/files/FileUtils.h"

#include <string>

bool FishSchoolAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!ObstacleAsset::initWithName(name, assetFile, parent)) return false;
    setMinMagnetizeScale(kMinMagnetizeScale);
    // Both steps must succeed before the school is switched off below, since that places each fish
    // at its rest position.
    if (!readFigures() || !findFishes(assetFile)) return false;
    setActive(false);
    return true;
}

bool FishSchoolAsset::readFigures() {
    const engine::ValueVector figures = engine::FileUtils::getInstance()->getValueVectorFromFile(positionsFile_);
    if (figures.size() < 2) {
        engine::log("ERROR: formation file %s holds fewer than two figures", positionsFile_);
        return false;
    }
    for (std::size_t f = 0; f < figures.size(); ++f) {
        const engine::Value& figure = figures[f];
        // Later code indexes a figure by fish without checking, so a short figure is refused here.
        // Surplus entries get moves that are not played.
        if (figure.getType() != engine::Value::Type::VECTOR || figure.asValueVector().size() < fishCount_) {
            engine::log("ERROR: formation file %s has a figure %zu with fewer than %zu places", positionsFile_, f,
                        fishCount_);
            return false;
        }
        std::vector<engine::RefPtr<engine::MoveTo>> moves;
        for (const engine::Value& entry : figure.asValueVector()) {
            const engine::ValueMap empty;
            // An entry that is not a map is read as a place without keys.
            const engine::ValueMap& place = entry.getType() == engine::Value::Type::MAP ? entry.asValueMap() : empty;
            const engine::Vec2 at(numberForKey(place, "xPos"), -numberForKey(place, "yPos"));
            // Figure 0 also gets moves, which keeps the file's figure numbers valid as indexes
            // into figureActions_.
            if (f == 0) restPositions_.push_back(at);
            moves.emplace_back(engine::MoveTo::create(kFigureMoveTime, at));
        }
        figureActions_.push_back(std::move(moves));
    }
    return true;
}

bool FishSchoolAsset::findFishes(const std::string& assetFile) {
    for (std::size_t j = 1; j <= fishCount_; ++j) {
        LevelSprite* fish = requireBodySprite(std::to_string(j), assetFile);
        if (!fish) return false;
        fishes_.pushBack(fish);
        bobOffsets_.emplace_back();
        // Odd fish start upward, even ones downward.
        bobDirections_.emplace_back(0.0f, j % 2 == 1 ? 1.0f : -1.0f);
    }
    return true;
}

void FishSchoolAsset::setActive(bool on) {
    ObstacleAsset::setActive(on);
    for (LevelSprite* fish : fishes_) setPartBodyActive(fish, on);
    if (on) {
        for (engine::Vec2& offset : bobOffsets_) offset = engine::Vec2();
        return;
    }
    stopFigure();
    // Undoes both the bobbing and any figure reached, so the next activation starts from the rest
    // layout.
    for (std::size_t i = 0; i < fishes_.size(); ++i) fishes_.at(i)->setPosition(restPositions_[i]);
    wasAnimated_ = false;
}

void FishSchoolAsset::stopFigure() {
    // A figure still moving would carry the parked fish off their rest places.
    if (figure_ == 0) return;
    // The school holds a reference to each move, so the pointer is still valid after the move has
    // ended.
    for (std::size_t i = 0; i < fishes_.size(); ++i) fishes_.at(i)->stopAction(figureActions_[figure_][i].get());
    figure_ = 0;
}

void FishSchoolAsset::startFigureAnim(float duration) {
    wasAnimated_ = true;
    if (isMagnetize()) return;
    // With four figures, below(3) gives 0 to 2 and the sum 1 to 3. The loader's minimum of two
    // figures keeps the bound at least 1.
    figure_ = 1 + GameRandom::below(static_cast<std::uint32_t>(figureActions_.size() - 1));
    engine::trace::Event("school.figure").field("name", getName()).field("figure", static_cast<int>(figure_));
    for (std::size_t i = 0; i < fishes_.size(); ++i) {
        engine::MoveTo* move = figureActions_[figure_][i].get();
        // The moves are reused, so each start must overwrite the duration left by the one before.
        move->setDuration(duration);
        fishes_.at(i)->runAction(move);
    }
}

void FishSchoolAsset::update(float dt) {
    ObstacleAsset::update(dt);
    if (isMagnetize()) return;
    for (std::size_t i = 0; i < fishes_.size(); ++i) {
        LevelSprite* fish = fishes_.at(i);
        // A thrown fish flies on its own.
        if (isThrown(fish)) continue;
        engine::Vec2& direction = bobDirections_[i];
        const engine::Vec2 step = direction * (kBobSpeed * dt);
        fish->setPosition(fish->getPosition() + step);
        // The swing is tracked apart from the position, which a figure move changes too.
        bobOffsets_[i] += step;
        // Checking the direction prevents a second turn while still outside the reach: a fish
        // turned at 6 that drops only to 5.5 on a short frame keeps going down.
        if ((bobOffsets_[i].y > kBobReach && direction.y > 0.0f) || (bobOffsets_[i].y < -kBobReach && direction.y < 0.0f))
            direction = -direction;
    }
}
