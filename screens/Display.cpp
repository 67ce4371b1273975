/*
 * Builds a clipped picture with fish and scan lines inside and moves them on every frame. The
 * order in initWithFile matters: the mask comes first because the clipping node and the scan lines
 * depend on it, and the lanes are drawn before addFish places fish in them. A slot number ties
 * together a fish, its lane, its drift and its speed terms. Setup draws from SystemRandom, while
 * update takes one number from the seeded GameRandom for each fish on each frame, so the number of
 * fish affects what later users of that stream get.
 */
#include "screens/Display.h"

#include "app/GameRandom.h"
#include "app/SystemRandom.h"
#include "engine/actions/Repeat.h"
#include "engine/effects/ClippingNode.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>

namespace {

// frameFormat is a printf pattern taking one frame number, counted from 1 up to frames; frameTime
// is how long each is shown.
struct FishSlot {
    const char* frameFormat;
    float scale, startX;
    int frames;
    float frameTime;
};

// The index in fish is the slot, so a set may hold at most Display::kFishSlots entries.
struct FishSet {
    std::vector<const char*> sheets;
    std::vector<FishSlot> fish;
};

// Set n is at index n - 1. initWithFile counts on the sizes here, four fish in set 3 and three in
// the others; a larger set would need its lane count changed there too.
const FishSet kFishSets[] = {
    {{"Spritesheets/MonsterFish.plist", "Spritesheets/GreenFish.plist", "Spritesheets/Meduza.plist"},
     {{"monster-%.2d", 0.4f, 300, 11, 0.05f},
      {"green-swimming-%.2d", 0.4f, 400, 11, 0.05f},
      {"Meduza-%.2d", 0.4f, 350, 14, 0.05f}}},
    {{"Spritesheets/Maniac.plist", "Spritesheets/Zombi.plist", "Spritesheets/Throne.plist"},
     {{"Maniac-%.2d", 0.4f, 300, 11, 0.07f}, {"zombi-%.2d", 1.0f, 350, 11, 0.07f}, {"throneFish-%.2d", 0.4f, 400, 8, 0.06f}}},
    {{"Spritesheets/Mother.plist", "Spritesheets/Ameba.plist", "Spritesheets/Flower.plist", "Spritesheets/Turtle.plist"},
     {{"Mother-%.2d", 0.4f, 450, 18, 0.05f},
      {"ameba-%.2d", 0.4f, 400, 24, 0.05f},
      {"flower-%.2d", 0.4f, 300, 13, 0.05f},
      {"turtle-%.2d", 0.4f, 350, 21, 0.05f}}},
};

// Speed terms (a, b) of each slot: it swims at b to a + b points a second,
// plus its drift.
const engine::Vec2 kSpeedTerms[Display::kFishSlots] = {{5, 4}, {5, 5}, {7, 9}, {5, 3}};

// The height of the lanes' band in the display.
constexpr float kLaneBand = 190.0f;
constexpr const char* kScanLineImage = "Map/ekranis-xazebi-01.png";

std::string frameName(const char* format, int number) {
    char name[64];
    // The precision in "%.2d" pads to two digits, so frame 1 of the first pattern is "monster-01",
    // as the sheets must name it.
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// The engine's uniform draw in [0, 1) over the game's seeded stream.
float uniform() { return static_cast<float>(GameRandom::next() / 4294967296.0); }

} // namespace

Display* Display::create(const std::string& picture, int fishSet) {
    return engine::createWith(static_cast<bool (Display::*)(const std::string&, int)>(&Display::initWithFile), picture,
                              fishSet);
}

bool Display::initWithFile(const std::string& picture, int fishSet) {
    if (!Sprite::initWithFile(picture)) return false;
    // A second sprite of the same picture, used only as the stencil; this sprite itself remains
    // the visible background.
    mask_ = engine::Sprite::create(picture);
    const engine::Size& size = getContentSize();
    mask_->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 6));
    clip_ = engine::ClippingNode::create(mask_);
    clip_->setPosition(engine::Vec2(0, 0));
    clip_->setInverted(false);
    clip_->setAlphaThreshold(0.0f);
    addChild(clip_);

    // Drawn once and kept for the display's life: 0 to 9 points a second for the lines, 0 to 4 for
    // each fish, so that neighbouring displays do not move in step.
    lineDrift_ = engine::Vec2(0, static_cast<float>(SystemRandom::next() % 10));
    for (engine::Vec2& drift : fishDrift_) drift = engine::Vec2(static_cast<float>(SystemRandom::next() % 5), 0);

    const bool known = fishSet >= 1 && fishSet <= 3;
    // An unknown set still gets three lanes, although no fish swims in them.
    const int laneCount = fishSet == 3 ? 4 : 3;
    const float step = kLaneBand / static_cast<float>(laneCount);
    std::vector<float> candidates;
    // Four lanes are 47.5 apart and are cut to whole points: 47, 95, 142 and 190.
    for (int i = 1; i <= laneCount; ++i) candidates.push_back(std::trunc(step * static_cast<float>(i)));
    for (int slot = 0; slot < laneCount; ++slot) {
        const std::size_t pick = SystemRandom::next() % candidates.size();
        lanes_[slot] = candidates[pick];
        // A lane is removed once taken, so no two fish share one.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (known) addFish(fishSet);
    addScanLines();
    scheduleUpdate();
    return true;
}

// Expects a set from 1 to 3, which the caller checks, as it indexes the table directly.
void Display::addFish(int fishSet) {
    const FishSet& set = kFishSets[fishSet - 1];
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheets must be in the cache before any frame is looked up by name.
    for (const char* sheet : set.sheets) frames->addSpriteFramesWithFile(sheet);
    for (std::size_t slot = 0; slot < set.fish.size(); ++slot) {
        const FishSlot& kind = set.fish[slot];
        EffectSprite* fish = EffectSprite::createWithSpriteFrameName(frameName(kind.frameFormat, 1));
        // The slot stays null, and update, setEffect and the loop below pass over it.
        if (!fish) continue;
        fish->setScale(kind.scale);
        fish->setPosition(engine::Vec2(kind.startX, lanes_[slot]));
        clip_->addChild(fish);
        fish_[slot] = fish;
    }
    for (std::size_t slot = 0; slot < set.fish.size(); ++slot) {
        if (!fish_[slot]) continue;
        const FishSlot& kind = set.fish[slot];
        engine::RefVector<engine::SpriteFrame> swim;
        for (int number = 1; number <= kind.frames; ++number) {
            // A missing frame is left out, which shortens the swim cycle; the full one of 11
            // frames at 0.05 takes 0.55 seconds.
            if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(frameName(kind.frameFormat, number))) {
                swim.pushBack(frame);
            }
        }
        fish_[slot]->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(swim, kind.frameTime))));
    }
}

void Display::addScanLines() {
    EffectSprite* first = EffectSprite::create(kScanLineImage);
    EffectSprite* second = EffectSprite::create(kScanLineImage);
    // Both lines or neither: they take turns, and a single one would leave gaps.
    if (!first || !second) return;
    const engine::Size& maskSize = mask_->getContentSize();
    first->setPosition(engine::Vec2(maskSize.width / 2, maskSize.height / 2));
    // One image height above the first, so the second follows directly behind it.
    second->setPosition(engine::Vec2(first->getPositionX(), first->getPositionY() + first->getContentSize().height));
    clip_->addChild(first);
    clip_->addChild(second);
    scanLines_[0] = first;
    scanLines_[1] = second;
}

void Display::update(float dt) {
    // kLineExitY is negative, so the wrap point lies above the mask: a height of 200 gives 250, as
    // far beyond the top as the exit is below the bottom.
    const float wrapY = mask_->getContentSize().height - kLineExitY;
    for (EffectSprite* line : scanLines_) {
        if (!line) continue;
        line->setPosition(line->getPosition() - (engine::Vec2(0, kLineSpeed) + lineDrift_) * dt);
        if (line->getPositionY() < kLineExitY) line->setPositionY(wrapY);
    }
    for (int slot = 0; slot < kFishSlots; ++slot) {
        EffectSprite* fish = fish_[slot];
        if (!fish) continue;
        // Drawn anew on each frame, which makes the jitter. Slot 2 has the terms 7 and 9 and so
        // swims at 9 to 16 points a second before its drift.
        const engine::Vec2 speed(uniform() * kSpeedTerms[slot].x + kSpeedTerms[slot].y, 0);
        fish->setPosition(fish->getPosition() - (fishDrift_[slot] + speed) * dt);
        // The fish returns to the lane it was given at the start, so the lanes stay separate for
        // good.
        if (fish->getPositionX() < kFishExitX) fish->setPosition(engine::Vec2(kFishEntryX, lanes_[slot]));
    }
}

void Display::setEffect(EffectGreyScale* effect) {
    EffectSprite::setEffect(effect);
    // The scan lines and fish are sprites of their own, so the effect set on the picture has to be
    // handed to each of them.
    for (EffectSprite* line : scanLines_) {
        if (line) line->setEffect(effect);
    }
    for (EffectSprite* fish : fish_) {
        if (fish) fish->setEffect(effect);
    }
}
