#pragma once

#include "engine/data/Value.h"

#include <optional>
#include <string>

// Localised text from the Java side's resources. Where there is no Java side
// at all (the Linux host), the packaged English table "Files/Localizable.plist"
// (key to text) answers instead, so that screens show their words.
class LocalizationManager {
public:
    static LocalizationManager* GetInstance();
    static void DestroyInstance();
    ~LocalizationManager();

    // "" for a key neither side knows.
    std::string GetLocalizedString(const std::string& key);

private:
    LocalizationManager() = default;
    const engine::ValueMap& packagedTexts();

    // Read on the first key the Java side cannot answer.
    std::optional<engine::ValueMap> packaged_;

    static LocalizationManager* lm;
};
