/*
 * Turns a property dictionary into an object of the matching animation property class, and answers
 * which kind a given property is. LevelAnimationProperty::createWithDictionary compares "type"
 * with the rows of a constant table and calls the row's function, which forwards to the static
 * factory of the concrete class. Each concrete factory runs that class's own initWithDictionary
 * through levelCreate. A macro writes the factory and the kind test of every concrete class, so a
 * new kind needs both a table row and a macro line.
 */
#include "level/animation/LevelAnimationPropertyKinds.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"

namespace {

struct LevelPropertyKind {
    const char* type;
    LevelAnimationProperty* (*create)(LevelDictionary* dictionary, LevelAnimation* animation);
};

// Gives the concrete factories, which return different pointer types, one signature that fits the
// table. Kind must declare its own createWithDictionary: with the one inherited from
// LevelAnimationProperty, the lookup would find the same row and call back here without end.
template <class Kind>
LevelAnimationProperty* createKind(LevelDictionary* dictionary, LevelAnimation* animation) {
    return Kind::createWithDictionary(dictionary, animation);
}

// One row per "type" the editor writes.
constexpr LevelPropertyKind kPropertyKinds[] = {
    {"LevelPositionProperty", &createKind<LevelPositionProperty>},
    {"LevelChildrenPositionsProperty", &createKind<LevelChildrenPositionsProperty>},
    {"LevelRotationProperty", &createKind<LevelRotationProperty>},
    {"LevelChildrenRotationsProperty", &createKind<LevelChildrenRotationsProperty>},
    {"LevelScaleProperty", &createKind<LevelScaleProperty>},
    {"LevelChildrenScalesProperty", &createKind<LevelChildrenScalesProperty>},
    {"LevelOpacityProperty", &createKind<LevelOpacityProperty>},
    {"LevelChildrenOpacitiesProperty", &createKind<LevelChildrenOpacitiesProperty>},
    {"LevelSpriteFrameProperty", &createKind<LevelSpriteFrameProperty>},
    {"LevelRootBoneProperty", &createKind<LevelRootBoneProperty>},
};

// Calls the base initialiser directly instead of LevelAnimationProperty::createWithDictionary,
// which falls back to this function.
LevelAnimationProperty* createPlainProperty(LevelDictionary* dictionary, LevelAnimation* animation) {
    return levelCreate<LevelAnimationProperty>(&LevelAnimationProperty::initWithDictionary, dictionary, animation);
}

// A kind's test is true for that kind and for the children kind that
// extends it.
bool hasKind(const LevelAnimationProperty* property, LevelAnimationPropertyKind kind,
             LevelAnimationPropertyKind extendingKind = LevelAnimationPropertyKind::None) {
    if (!property) return false;
    const LevelAnimationPropertyKind actual = property->kind();
    // A ChildrenPositions property passes the test for Position with ChildrenPositions as the
    // extending kind, while a Position property fails the test for ChildrenPositions alone. The
    // None check keeps a property whose kind() is None from matching the default argument.
    return actual == kind || (extendingKind != LevelAnimationPropertyKind::None && actual == extendingKind);
}

template <class Kind>
Kind* createProperty(LevelDictionary* dictionary, LevelAnimation* animation) {
    return levelCreate<Kind>(&Kind::initWithDictionary, dictionary, animation);
}

} // namespace

LevelAnimationProperty* LevelAnimationProperty::createWithDictionary(LevelDictionary* dictionary,
                                                                     LevelAnimation* animation) {
    // A null dictionary takes the same path as an unknown type: no row matches and a plain
    // property results.
    const std::string type = dictionary ? dictionary->stringForKey("type") : std::string();
    for (const LevelPropertyKind& kind : kPropertyKinds)
        if (type == kind.type) return kind.create(dictionary, animation);
    return createPlainProperty(dictionary, animation);
}

// The variable arguments are the one or two kinds handed to hasKind; with one, its default
// extending kind applies.
#define LEVEL_PROPERTY_KIND(Class, ...)                                                                 \
    Class* Class::createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation) {        \
        return createProperty<Class>(dictionary, animation);                                            \
    }                                                                                                    \
    bool Class::is##Class(const LevelAnimationProperty* property) { return hasKind(property, __VA_ARGS__); }

using Kind = LevelAnimationPropertyKind;
LEVEL_PROPERTY_KIND(LevelPositionProperty, Kind::Position, Kind::ChildrenPositions)
LEVEL_PROPERTY_KIND(LevelChildrenPositionsProperty, Kind::ChildrenPositions)
LEVEL_PROPERTY_KIND(LevelRotationProperty, Kind::Rotation, Kind::ChildrenRotations)
LEVEL_PROPERTY_KIND(LevelChildrenRotationsProperty, Kind::ChildrenRotations)
LEVEL_PROPERTY_KIND(LevelScaleProperty, Kind::Scale, Kind::ChildrenScales)
LEVEL_PROPERTY_KIND(LevelChildrenScalesProperty, Kind::ChildrenScales)
LEVEL_PROPERTY_KIND(LevelOpacityProperty, Kind::Opacity, Kind::ChildrenOpacities)
LEVEL_PROPERTY_KIND(LevelChildrenOpacitiesProperty, Kind::ChildrenOpacities)
LEVEL_PROPERTY_KIND(LevelSpriteFrameProperty, Kind::SpriteFrame)
LEVEL_PROPERTY_KIND(LevelRootBoneProperty, Kind::RootBone)
