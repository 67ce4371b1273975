/*
 * Typed getters fetch the element and cast it with dynamic_cast, which turns a null element and
 * one of another class alike into null.
 */
#include "level/LevelArray.h"

#include "level/LevelCreation.h"

#include "level/LevelDictionary.h"

#include "engine/data/String.h"

LevelArray* LevelArray::create() { return levelCreate<LevelArray>(&LevelArray::init); }

LevelDictionary* LevelArray::dictAtIndex(unsigned index) const {
    return dynamic_cast<LevelDictionary*>(objectAtIndex(index));
}

std::string LevelArray::stringAtIndex(unsigned index) const {
    const auto* text = dynamic_cast<const engine::String*>(objectAtIndex(index));
    return text ? text->getString() : std::string();
}
