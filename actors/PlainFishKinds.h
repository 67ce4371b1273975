/*
 * Declares three enemy kinds that differ only in their type: each passes the same sprite name and
 * the base suction scale to MainSpriteEnemy and is built through its own createWithName.
 */
#pragma once

#include "actors/MainSpriteEnemy.h"

// The three fish that only swim, each with its body on "FishSprite".
class MonsterFish final : public MainSpriteEnemy {
public:
    // The base keeps the name as a bare pointer, so the text has to outlive the fish, as a string
    // literal does.
    MonsterFish() : MainSpriteEnemy("FishSprite", kBaseMinMagnetizeScale) {}
    static MonsterFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<MonsterFish>(name, assetFile, parent);
    }
};

class CockFishAsset final : public MainSpriteEnemy {
public:
    CockFishAsset() : MainSpriteEnemy("FishSprite", kBaseMinMagnetizeScale) {}
    static CockFishAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<CockFishAsset>(name, assetFile, parent);
    }
};

class OctupusFish final : public MainSpriteEnemy {
public:
    OctupusFish() : MainSpriteEnemy("FishSprite", kBaseMinMagnetizeScale) {}
    static OctupusFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<OctupusFish>(name, assetFile, parent);
    }
};
