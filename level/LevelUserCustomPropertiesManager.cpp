/*
 * Maps a class name from level data to the factory of that class by walking a constant table and
 * calling the first entry whose name is equal. A new property class needs a table row here, or its
 * name gives null.
 */
#include "level/LevelUserCustomPropertiesManager.h"

#include "level/LevelUserProperties.h"

namespace {

struct PropertyClass {
    const char* name;
    LevelUserPropertyProtocol* (*make)(engine::Node* node);
};

// Each factory returns its own class, so its address does not fit the table's pointer type. This
// wrapper has the common signature and converts the result to the base pointer.
template <class Property>
LevelUserPropertyProtocol* make(engine::Node* node) {
    return Property::customClassInstanceWithNode(node);
}

constexpr PropertyClass kPropertyClasses[] = {
    {"MainHero", &make<MainHero>},
    {"CameraTarget", &make<CameraTarget>},
    {"MiddleLayer", &make<MiddleLayer>},
    {"TopLayer", &make<TopLayer>},
    {"BubblesParticle", &make<BubblesParticle>},
    {"SmokeParticle", &make<SmokeParticle>},
    {"PollenParticle", &make<PollenParticle>},
    {"RadialParticle", &make<RadialParticle>},
};

} // namespace

LevelUserPropertyProtocol* LevelUserCustomPropertiesManager::customClassInstanceWithName(const std::string& className,
                                                                                         engine::Node* node) {
    for (const PropertyClass& propertyClass : kPropertyClasses) {
        if (className == propertyClass.name) return propertyClass.make(node);
    }
    return nullptr;
}
