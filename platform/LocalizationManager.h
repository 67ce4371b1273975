#pragma once

#include <string>

// Localised text from the Java side's resources. Holds nothing but itself.
class LocalizationManager {
public:
    static LocalizationManager* GetInstance();
    static void DestroyInstance();
    ~LocalizationManager();

    // "" when the Java side cannot be reached.
    std::string GetLocalizedString(const std::string& key);

private:
    LocalizationManager() = default;

    static LocalizationManager* lm;
};
