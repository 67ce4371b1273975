/*
 * Builds the pictures, buttons, coin counts, labels and particles that garage screens are put
 * together from. Sprites pass through one fallback, so the composing functions use them without a
 * null check, while the coin digits and particles are tested where they are made. Functions given
 * a parent attach their result to it; the others that create something leave that to the caller.
 */
#include "shop/ShopWidgets.h"

#include "engine/labels/Label.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "overlays/OverlayArt.h"

namespace {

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
    // A child's position counts from its parent's corner, so half the plate's size is the middle
    // for both icon and glass.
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
    // The two states need a sprite each, as a node has one parent. The held one keeps its full
    // opacity.
    return engine::MenuItemSprite::create(normal, shopSprite(picture), callback);
}


void placeCoinIconBeside(engine::Node* icon, const engine::Node* label, bool labelAnchoredRight) {
    if (!icon || !label) return;
    // The content size leaves out the label's own scale. A count 100 wide at scale 0.8 covers 80,
    // so from x 845 the icon goes to 805 when centred and to 765 when anchored right.
    const float width = label->getContentSize().width * label->getScaleX();
    icon->setPosition(label->getPosition() - engine::Vec2(labelAnchoredRight ? width : width / 2, 0));
}

engine::Sprite* addCoinIcon(engine::Node* parent, float scale) {
    engine::Sprite* icon = shopSprite("CoinsShop/CoinICON-01.png");
    icon->setAnchorPoint(engine::Vec2(1, 0.5f));
    icon->setScale(scale);
    parent->addChild(icon);
    return icon;
}

CoinMonitor addCoinMonitor(engine::Node* parent, const std::string& text, const engine::Vec2& at, float scale) {
    CoinMonitor monitor;
    monitor.label = overlay_art::coinDigits(text);
    if (monitor.label) {
        monitor.label->setPosition(at);
        monitor.label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        monitor.label->setScale(scale);
        parent->addChild(monitor.label);
    }
    // The icon is added even when there are no digits; it then keeps its default position.
    monitor.icon = addCoinIcon(parent, scale);
    placeCoinIconBeside(monitor.icon, monitor.label);
    return monitor;
}

engine::Label* shopLabel(const std::string& text, const std::string& fontFile, float fontSize) {
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize);
    // A packaged font that fails to load gives way to the system font with the same text and size,
    // so the wording still shows.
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
