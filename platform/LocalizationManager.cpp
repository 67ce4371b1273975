#include "platform/LocalizationManager.h"

#include "platform/android/JavaBridge.h"

#include "engine/files/FileUtils.h"

LocalizationManager* LocalizationManager::lm = nullptr;

LocalizationManager* LocalizationManager::GetInstance() {
    if (!lm) lm = new LocalizationManager();
    return lm;
}

void LocalizationManager::DestroyInstance() { delete lm; }

LocalizationManager::~LocalizationManager() { lm = nullptr; }

std::string LocalizationManager::GetLocalizedString(const std::string& key) {
    if (std::optional<std::string> text = getLocalizedStringAndroid(key)) return *text;
    const engine::ValueMap& texts = packagedTexts();
    auto found = texts.find(key);
    if (found == texts.end() || found->second.getType() != engine::Value::Type::STRING) return "";
    return found->second.asString();
}

const engine::ValueMap& LocalizationManager::packagedTexts() {
    if (!packaged_) packaged_ = engine::FileUtils::getInstance()->getValueMapFromFile("Files/Localizable.plist");
    return *packaged_;
}
