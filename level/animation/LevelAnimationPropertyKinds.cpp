#include "level/animation/LevelAnimationPropertyKinds.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"

namespace {

struct LevelPropertyKind {
    const char* type;
    LevelAnimationProperty* (*create)(LevelDictionary* dictionary, LevelAnimation* animation);
};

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

LevelAnimationProperty* createPlainProperty(LevelDictionary* dictionary, LevelAnimation* animation) {
    return levelCreate<LevelAnimationProperty>(&LevelAnimationProperty::initWithDictionary, dictionary, animation);
}

template <class Kind>
bool isKind(const LevelAnimationProperty* property) {
    return dynamic_cast<const Kind*>(property) != nullptr;
}

template <class Kind>
Kind* createProperty(LevelDictionary* dictionary, LevelAnimation* animation) {
    return levelCreate<Kind>(&Kind::initWithDictionary, dictionary, animation);
}

} // namespace

LevelAnimationProperty* LevelAnimationProperty::createWithDictionary(LevelDictionary* dictionary,
                                                                     LevelAnimation* animation) {
    const std::string type = dictionary ? dictionary->stringForKey("type") : std::string();
    for (const LevelPropertyKind& kind : kPropertyKinds)
        if (type == kind.type) return kind.create(dictionary, animation);
    return createPlainProperty(dictionary, animation);
}

#define LEVEL_PROPERTY_KIND(Kind)                                                                        \
    Kind* Kind::createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation) {          \
        return createProperty<Kind>(dictionary, animation);                                             \
    }                                                                                                    \
    bool Kind::is##Kind(const LevelAnimationProperty* property) { return isKind<Kind>(property); }

LEVEL_PROPERTY_KIND(LevelPositionProperty)
LEVEL_PROPERTY_KIND(LevelChildrenPositionsProperty)
LEVEL_PROPERTY_KIND(LevelRotationProperty)
LEVEL_PROPERTY_KIND(LevelChildrenRotationsProperty)
LEVEL_PROPERTY_KIND(LevelScaleProperty)
LEVEL_PROPERTY_KIND(LevelChildrenScalesProperty)
LEVEL_PROPERTY_KIND(LevelOpacityProperty)
LEVEL_PROPERTY_KIND(LevelChildrenOpacitiesProperty)
LEVEL_PROPERTY_KIND(LevelSpriteFrameProperty)
LEVEL_PROPERTY_KIND(LevelRootBoneProperty)
