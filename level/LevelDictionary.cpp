/*
 * Builds dictionaries from property list text and reads typed values out of them. A file's bytes
 * go to the document parser, which fills an autoreleased root and makes nested containers through
 * two factory functions. The typed getters then convert the stored text at each call, so nothing
 * is cached.
 */
#include "level/LevelDictionary.h"

#include "level/LevelCreation.h"

#include "level/LevelArray.h"
#include "level/LevelTextForms.h"

#include "engine/data/FileBytes.h"
#include "engine/data/PropertyList.h"
#include "engine/data/String.h"

#include <cmath>

namespace {

engine::Dictionary* makeLevelDictionary() { return LevelDictionary::create(); }
engine::Array* makeLevelArray() { return LevelArray::create(); }
// Handing these factories to the parser makes nested containers level types; with plain engine
// containers the casts in dictForKey and arrayForKey would give null.
constexpr engine::plist::LegacyContainers kLevelContainers{&makeLevelDictionary, &makeLevelArray};

} // namespace

LevelDictionary* LevelDictionary::create() { return levelCreate<LevelDictionary>(&LevelDictionary::init); }

LevelDictionary* LevelDictionary::createWithContentsOfFile(const std::string& fullPath) {
    std::string document;
    if (!engine::readFileBytes(fullPath, document)) return nullptr;
    return createWithDocument(document);
}

LevelDictionary* LevelDictionary::createWithDocument(const std::string& document) {
    LevelDictionary* dictionary = create();
    // A root that failed to parse needs no delete here, because create has already autoreleased
    // it.
    return engine::plist::parse(document, *dictionary, kLevelContainers) ? dictionary : nullptr;
}

LevelDictionary* LevelDictionary::dictForKey(const std::string& key) const {
    return dynamic_cast<LevelDictionary*>(objectForKey(key));
}

LevelArray* LevelDictionary::arrayForKey(const std::string& key) const {
    return dynamic_cast<LevelArray*>(objectForKey(key));
}

// The scalar getters use the result of valueForKey unchecked, so they rely on it being an object
// even for a missing key.
std::string LevelDictionary::stringForKey(const std::string& key) const { return valueForKey(key)->getString(); }

float LevelDictionary::floatForKey(const std::string& key) const { return valueForKey(key)->floatValue(); }

int LevelDictionary::intForKey(const std::string& key) const { return valueForKey(key)->intValue(); }

bool LevelDictionary::boolForKey(const std::string& key) const { return valueForKey(key)->boolValue(); }

engine::Vec2 LevelDictionary::pointForKey(const std::string& key) const {
    return levelPointFromText(valueForKey(key)->getString());
}

engine::Size LevelDictionary::sizeForKey(const std::string& key) const {
    return levelSizeFromText(valueForKey(key)->getString());
}

engine::Rect LevelDictionary::rectForKey(const std::string& key) const {
    return levelRectFromText(valueForKey(key)->getString());
}

engine::Color3B LevelDictionary::colorForKey(const std::string& key) const {
    const engine::Rect parts = rectForKey(key);
    // The rectangle's four numbers are read in order as red, green and blue, so {{1,0.5},{0,1}}
    // gives 255, 127, 0.
    return {levelColorChannel(parts.origin.x), levelColorChannel(parts.origin.y), levelColorChannel(parts.size.width)};
}

uint8_t levelColorChannel(float fraction) {
    const float scaled = fraction * 255.0f;
    // The negated test also catches NaN, whose conversion to an integer would be undefined.
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint8_t>(scaled);
}
