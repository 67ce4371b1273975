#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/data/Dictionary.h"

#include "level/LevelCreation.h"

#include <string>

class LevelArray;

// A dictionary of a level, asset or sheet file, with typed getters over the
// texts in which the file holds every scalar. Files read through
// LevelDictionary::createWithContentsOfFile are made of these and LevelArray
// throughout. Nothing returned is owned by the caller: nested containers stay
// the dictionary's.
class LevelDictionary : public engine::Dictionary {
public:
    // Autoreleased and empty.
    static LevelDictionary* create();
    // Autoreleased dictionary of the property list at `fullPath`; null when
    // the file is missing, unreadable or not a property list with a
    // dictionary at its root.
    static LevelDictionary* createWithContentsOfFile(const std::string& fullPath);
    // Autoreleased dictionary of a property list document; null when it is
    // not one with a dictionary at its root.
    static LevelDictionary* createWithDocument(const std::string& document);

    // Null when missing or of another kind.
    LevelDictionary* dictForKey(const std::string& key) const;
    LevelArray* arrayForKey(const std::string& key) const;
    // "" when missing or not a text.
    std::string stringForKey(const std::string& key) const;
    float floatForKey(const std::string& key) const;
    int intForKey(const std::string& key) const;
    // False for a missing key, "", "0" and "false"; true for any other text.
    bool boolForKey(const std::string& key) const;
    engine::Vec2 pointForKey(const std::string& key) const;
    engine::Size sizeForKey(const std::string& key) const;
    engine::Rect rectForKey(const std::string& key) const;
    // {{r,g},{b,a}} in 0..1 as 8-bit red, green and blue; alpha is not read
    // (opacity comes from a node's "alpha"). Black when missing.
    engine::Color3B colorForKey(const std::string& key) const;
    // Whether the key is present, whatever its value.
    bool hasKey(const std::string& key) const { return objectForKey(key) != nullptr; }

protected:
    LevelDictionary() = default;
    template <class T, class Initialiser, class... Args>
    friend T* levelCreate(Initialiser initialiser, Args&&... args);
};

// An 8-bit channel from a 0..1 fraction: truncated toward zero and clamped to
// 0..255 (a fraction of 1.0 or more is full, none wraps).
uint8_t levelColorChannel(float fraction);
