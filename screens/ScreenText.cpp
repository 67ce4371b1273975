#include "screens/ScreenText.h"

#include "engine/labels/Label.h"
#include "engine/labels/LabelFit.h"
#include "platform/SharedMediator.h"

#include <string_view>
#include <unordered_map>

namespace {

const std::unordered_map<std::string_view, const char*> kEnglish = {
    {"dailyReward", "Daily Reward"}, {"or", "or"},          {"getCoins", "Get %d"},
    {"coins", "%d"},                 {"watchAnAds", "Watch an ad"},
    {"complateLevelOne", "Complete the first stage"},
    {"complateLevelTwo", "Complete the second stage"},
};

} // namespace

std::string localizedText(const char* key) {
    std::string text = SharedMediator::sharedMediator()->getLocalizationString(key);
    if (!text.empty()) return text;
    auto english = kEnglish.find(key);
    return english != kEnglish.end() ? english->second : key;
}

engine::Label* fittedLabel(const std::string& text, const char* fontFile, float fontSize,
                           const engine::Color4B& colour, float maxWidth) {
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize);
    if (!label) return nullptr;
    label->setTextColor(colour);
    engine::fitLabelToWidth(label, maxWidth);
    return label;
}
