/*
 * Builds button images by stacking sprites as children on a plate sprite, so that moving or
 * scaling the plate takes the whole face along, and attaches particle emitters to a node. Only a
 * missing plate gives null; a missing icon or glass is left out.
 */
#include "screens/ButtonFaces.h"

#include "engine/effects/ParticleSystemQuad.h"
#include "engine/sprites/Sprite.h"

namespace {

// The position is in the plate's own coordinates, so a plate of 100 by 60 puts the image at (50,
// 30). The signed 16-bit opacity holds 0 to 255 and also -1, which leaves the sprite's opacity
// untouched.
void addCentred(engine::Sprite* plate, const char* image, float scale, int16_t opacity = -1) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) return;
    const engine::Size& size = plate->getContentSize();
    sprite->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    sprite->setScale(scale);
    if (opacity >= 0) sprite->setOpacity(static_cast<uint8_t>(opacity));
    plate->addChild(sprite);
}

} // namespace

engine::Sprite* plateWithIcon(const char* plateImage, const char* iconImage, float iconScale) {
    engine::Sprite* plate = engine::Sprite::create(plateImage);
    if (plate) addCentred(plate, iconImage, iconScale);
    return plate;
}

engine::Sprite* circularFace(const char* iconImage, uint8_t glassOpacity) {
    engine::Sprite* plate = plateWithIcon("UpgradeCharacterMenu/Button-02.png", iconImage);
    // Added after the icon, so that the glass lies over it.
    if (plate) addCentred(plate, "UpgradeCharacterMenu/Button-Glass-01.png", 1.0f, glassOpacity);
    return plate;
}

void addEmitter(engine::Node* parent, const char* file, const engine::Vec2& position, int zOrder) {
    if (!parent) return;
    engine::ParticleSystemQuad* emitter = engine::ParticleSystemQuad::create(file);
    if (!emitter) return;
    emitter->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    emitter->setPosition(position);
    parent->addChild(emitter, zOrder);
}
