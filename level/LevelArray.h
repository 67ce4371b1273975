#pragma once

#include "engine/data/Array.h"

#include "level/LevelCreation.h"

#include <string>

class LevelDictionary;

// An array of a level file, seen with typed getters. Indexes must be below
// count(); a wrong kind of element gives null or "".
class LevelArray : public engine::Array {
public:
    // Autoreleased and empty.
    static LevelArray* create();

    LevelDictionary* dictAtIndex(unsigned index) const;
    std::string stringAtIndex(unsigned index) const;

protected:
    LevelArray() = default;
    template <class T, class Initialiser, class... Args>
    friend T* levelCreate(Initialiser initialiser, Args&&... args);
};
