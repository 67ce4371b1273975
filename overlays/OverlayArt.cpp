/*
 * Looks up pictures by name, first as a frame in the shared cache and then as an image file, and
 * makes the texts that go with them. loadSheet must run before a name that exists only as a frame
 * is asked for, or the lookup goes on to a file of that name. Callers may chain on a picture's
 * result, but have to test the result of the label helpers for null.
 */
#include "overlays/OverlayArt.h"

#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <string>

namespace overlay_art {

namespace {

constexpr const char* kCoinDigits = "CoinsShop/Font-COIN.png";
constexpr int kDigitWidth = 24;
constexpr int kDigitHeight = 32;

} // namespace

void loadSheet() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

engine::Sprite* sprite(const std::string& name) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::Sprite* picture = frames->hasSpriteFrame(name) ? engine::Sprite::createWithSpriteFrameName(name)
                                                           : engine::Sprite::create(name);
    if (picture != nullptr) return picture;
    engine::log("overlay picture \"%s\" is missing", name.c_str());
    return engine::Sprite::create();
}

engine::Sprite* addCentred(engine::Node* parent, const std::string& name, const engine::Vec2& offset) {
    engine::Sprite* picture = sprite(name);
    // The child's position is in the parent's unscaled space, as the content size is, so the
    // centring holds whatever scale the parent has.
    const engine::Size& size = parent->getContentSize();
    picture->setPosition(size.width / 2 + offset.x, size.height / 2 + offset.y);
    parent->addChild(picture);
    return picture;
}

engine::Label* label(const std::string& text, const std::string& font, float size, const engine::Color4B& colour) {
    engine::Label* made = engine::Label::createWithSystemFont(text, font, size);
    if (made != nullptr) made->setTextColor(colour);
    return made;
}

engine::LabelAtlas* coinDigits(const std::string& text) {
    // The cells start at '0' and follow in character order, so '7' begins 7 * 24 = 168 pixels
    // along a single-row image.
    return engine::LabelAtlas::create(text, kCoinDigits, kDigitWidth, kDigitHeight, '0');
}

void setDigits(engine::LabelAtlas* digits, int amount) {
    if (digits == nullptr) return;
    // The HUD sets its figures every frame: an unchanged one keeps its quads.
    const std::string text = std::to_string(amount);
    if (text != digits->getString()) digits->setString(text);
}

} // namespace overlay_art
