/*
 * Builds a level layer and puts particle effects where the level data left placeholder children.
 * After the base class has set the layer up, initWithDictionary sorts the children by class name
 * into one list per entry of kPlaceholderKinds, then creates a particle system for each
 * placeholder and gathers those of one kind into a single batch node.
 */
#include "play/GameMiddleLayer.h"

#include "app/GameRandom.h"
#include "level/LevelCreation.h"
#include "level/LevelNodeProtocol.h"
#include "level/LevelUserPropertyProtocol.h"

#include "engine/effects/ParticleBatchNode.h"
#include "engine/effects/ParticleSystemQuad.h"

#include <array>
#include <vector>

namespace {

// Ties a placeholder's class name in the level data to the particle file that replaces it.
struct PlaceholderKind {
    const char* className;
    const char* particleFile;
};

constexpr std::array<PlaceholderKind, 3> kPlaceholderKinds{{
    {"BubblesParticle", "Particles/bubbles.plist"},
    {"PollenParticle", "Particles/Pollen.plist"},
    {"RadialParticle", "Particles/Radial.plist"},
}};
constexpr int kBatchCapacity = 500;

} // namespace

engine::Node* GameMiddleLayer::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<GameMiddleLayer>(&GameMiddleLayer::initWithDictionary, dictionary, parent);
}

bool GameMiddleLayer::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!LevelNode::initWithDictionary(dictionary, parent)) return false;

    // Placeholders are collected before anything is added, because addChild below changes the
    // child list that this loop walks.
    std::array<std::vector<engine::Node*>, kPlaceholderKinds.size()> placeholders;
    for (engine::Node* child : getChildren()) {
        auto* levelNode = dynamic_cast<LevelNodeProtocol*>(child);
        LevelUserPropertyProtocol* property = levelNode ? levelNode->getUserProperty() : nullptr;
        // Children that are not level nodes, or have no user property, cannot be placeholders and
        // stay as they are.
        if (!property) continue;
        std::string className = property->getClassName();
        for (std::size_t kind = 0; kind < kPlaceholderKinds.size(); ++kind) {
            if (className == kPlaceholderKinds[kind].className) placeholders[kind].push_back(child);
        }
    }

    for (std::size_t kind = 0; kind < kPlaceholderKinds.size(); ++kind) {
        std::vector<engine::ParticleSystem*> systems;
        for (engine::Node* placeholder : placeholders[kind]) {
            engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(kPlaceholderKinds[kind].particleFile);
            // Hidden before the null check, so a placeholder disappears even when its particle
            // file gives no system.
            placeholder->setVisible(false);
            if (!system) continue;
            // The position carries over unchanged because the batch joins this same layer and is
            // given no position of its own.
            system->setPosition(placeholder->getPosition());
            system->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
            system->setLocalZOrder(placeholder->getLocalZOrder());
            // Index 0 is the bubbles entry, so reordering the table would move this random
            // particle total to another effect.
            if (kind == 0) system->setTotalParticles(10 + static_cast<int>(GameRandom::below(30)));
            systems.push_back(system);
        }
        if (systems.empty()) continue;
        // A batch draws with one texture; all systems in it come from the same file, so the first
        // one's texture serves them all.
        engine::ParticleBatchNode* batch =
            engine::ParticleBatchNode::createWithTexture(systems.front()->getTexture(), kBatchCapacity);
        if (!batch) continue;
        // The whole batch takes the first placeholder's z order in the layer; the other systems'
        // orders only rank them within the batch.
        batch->setLocalZOrder(systems.front()->getLocalZOrder());
        for (engine::ParticleSystem* system : systems) batch->addChild(system, system->getLocalZOrder());
        addChild(batch, batch->getLocalZOrder());
    }
    return true;
}
