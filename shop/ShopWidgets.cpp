#include "shop/ShopWidgets.h"

#include "engine/labels/Label.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int kCoinGlyphWidth = 24;
constexpr int kCoinGlyphHeight = 32;

engine::Sprite* orEmpty(engine::Sprite* sprite) { return sprite ? sprite : engine::Sprite::create(); }

} // namespace

engine::Sprite* shopSprite(const std::string& file) { return orEmpty(engine::Sprite::create(file)); }

engine::Sprite* shopFrameSprite(const std::string& frameName) {
    return orEmpty(engine::Sprite::createWithSpriteFrameName(frameName));
}

engine::Sprite* composedImage(const std::string& plate, const std::string& icon, const std::string& glass,
                              uint8_t glassOpacity) {
    engine::Sprite* image = shopSprite(plate);
    image->setCascadeOpacityEnabled(true);
    const engine::Vec2 centre(image->getContentSize().width / 2, image->getContentSize().height / 2);
    engine::Sprite* mark = shopSprite(icon);
    mark->setPosition(centre);
    image->addChild(mark);
    if (!glass.empty()) {
        engine::Sprite* shine = shopSprite(glass);
        shine->setPosition(centre);
        shine->setOpacity(glassOpacity);
        image->addChild(shine);
    }
    return image;
}

engine::MenuItemSprite* pictureButton(const std::string& picture, uint8_t normalOpacity,
                                      const engine::MenuItem::Callback& callback) {
    engine::Sprite* normal = shopSprite(picture);
    normal->setOpacity(normalOpacity);
    return engine::MenuItemSprite::create(normal, shopSprite(picture), callback);
}

engine::LabelAtlas* coinCountLabel(const std::string& text) {
    return engine::LabelAtlas::create(text, "CoinsShop/Font-COIN.png", kCoinGlyphWidth, kCoinGlyphHeight, '0');
}

void placeCoinIconBeside(engine::Node* icon, const engine::Node* label, bool labelAnchoredRight) {
    if (!icon || !label) return;
    const float width = label->getContentSize().width * label->getScaleX();
    icon->setPosition(label->getPosition() - engine::Vec2(labelAnchoredRight ? width : width / 2, 0));
}

engine::Label* shopLabel(const std::string& text, const std::string& fontFile, float fontSize) {
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize);
    return label ? label : engine::Label::createWithSystemFont(text, "sans", fontSize);
}

engine::Node* addParticles(engine::Node* parent, const std::string& file, float x, float y) {
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
    if (!particles || !parent) return nullptr;
    particles->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    particles->setPosition(x, y);
    parent->addChild(particles);
    return particles;
}
