#include "overlays/OverlayArt.h"

#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "platform/SharedMediator.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace overlay_art {

namespace {

// The game's own English texts, shown where the platform has no
// localisation (a run without the Java side), so no label stays empty.
const std::unordered_map<std::string_view, const char*> kEnglish = {
    {"meter", "m"},
    {"Distance", "Distance"},
    {"enemyKilled", "Enemies"},
    {"Collected", "Collected"},
    {"Total", "Total"},
    {"bestScore", "Best"},
    {"lowOxygen", "Low oxygen!"},
    {"lowBattery", "Low battery!"},
    {"share", "Share"},
    {"invite", "Invite"},
    {"watchAnAds", "Watch an ad"},
    {"pleaseRateUs", "Rate us!"},
    {"RateUsDescription", "Enjoying the dive? Tell us in the store."},
    {"rateNow", "Rate now"},
    {"remaindMeLater", "Later"},
};

constexpr const char* kSheet = "Spritesheets/ResultScreens.plist";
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
    return engine::LabelAtlas::create(text, kCoinDigits, kDigitWidth, kDigitHeight, '0');
}

void setDigits(engine::LabelAtlas* digits, int amount) {
    if (digits != nullptr) digits->setString(std::to_string(amount));
}

std::string localized(const char* key) {
    std::string text = SharedMediator::sharedMediator()->getLocalizationString(key);
    if (!text.empty() || key == nullptr) return text;
    auto english = kEnglish.find(key);
    return english != kEnglish.end() ? english->second : std::string();
}

} // namespace overlay_art
