/*
 * Reads the key frames of animation properties from their dictionaries. Every initialiser first
 * runs the base one, which stores the property and the frame index, and then reads its own data.
 * The position, rotation, scale and opacity frames share readValues, differing only in the key
 * they read and the dictionary method that parses a value, while the sprite frame stores a single
 * name. Missing data does not make a frame fail; it stays at zero or empty values.
 */
#include "level/animation/LevelFrame.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"

LevelFrame* LevelFrame::createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    return levelCreate<LevelFrame>(&LevelFrame::initWithDictionary, dictionary, property);
}

bool LevelFrame::initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    property_ = property;
    // Without a dictionary the frame counts as frame 0.
    frameNumber_ = dictionary ? dictionary->intForKey("frameIndex") : 0;
    return true;
}

// Fills values_ with one entry per uuid found under key, each parsed by the member function passed
// as read. The definition is visible only in this source file, so classes that call it need their
// initialisers here, where the template is instantiated for their value type.
template <class Value>
bool LevelPerNodeFrame<Value>::readValues(LevelDictionary* dictionary, LevelAnimationProperty* property,
                                          const char* key, Reader read) {
    if (!LevelFrame::initWithDictionary(dictionary, property)) return false;
    const LevelDictionary* values = dictionary ? dictionary->dictForKey(key) : nullptr;
    // No such dictionary is no failure: valueForUUID then gives the zero value for every node.
    if (!values) return true;
    // With "rotations" holding 90 under the uuid "a", floatForKey("a") is called and values_["a"]
    // becomes 90.
    for (const std::string& uuid : values->allKeys()) values_[uuid] = (values->*read)(uuid);
    return true;
}

LevelPositionFrame* LevelPositionFrame::createWithDictionary(LevelDictionary* dictionary,
                                                             LevelAnimationProperty* property) {
    return levelCreate<LevelPositionFrame>(&LevelPositionFrame::initWithDictionary, dictionary, property);
}

bool LevelPositionFrame::initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    return readValues(dictionary, property, "positions", &LevelDictionary::pointForKey);
}

LevelRotationFrame* LevelRotationFrame::createWithDictionary(LevelDictionary* dictionary,
                                                             LevelAnimationProperty* property) {
    return levelCreate<LevelRotationFrame>(&LevelRotationFrame::initWithDictionary, dictionary, property);
}

bool LevelRotationFrame::initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    return readValues(dictionary, property, "rotations", &LevelDictionary::floatForKey);
}

LevelScaleFrame* LevelScaleFrame::createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    return levelCreate<LevelScaleFrame>(&LevelScaleFrame::initWithDictionary, dictionary, property);
}

bool LevelScaleFrame::initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    // A size carries the two factors, so x and y can scale differently.
    return readValues(dictionary, property, "scales", &LevelDictionary::sizeForKey);
}

LevelOpacityFrame* LevelOpacityFrame::createWithDictionary(LevelDictionary* dictionary,
                                                           LevelAnimationProperty* property) {
    return levelCreate<LevelOpacityFrame>(&LevelOpacityFrame::initWithDictionary, dictionary, property);
}

bool LevelOpacityFrame::initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    // Parsed as a float like the rotations; only the key differs.
    return readValues(dictionary, property, "opacities", &LevelDictionary::floatForKey);
}

LevelSpriteFrame* LevelSpriteFrame::createWithDictionary(LevelDictionary* dictionary,
                                                         LevelAnimationProperty* property) {
    return levelCreate<LevelSpriteFrame>(&LevelSpriteFrame::initWithDictionary, dictionary, property);
}

bool LevelSpriteFrame::initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    if (!LevelFrame::initWithDictionary(dictionary, property)) return false;
    // Without a dictionary the name stays empty, and the frame is still created.
    spriteFrameName_ = dictionary ? dictionary->stringForKey("spriteSheetName") : std::string();
    return true;
}
