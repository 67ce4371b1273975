/*
 * Fetches each text from the Java bridge through one instance created on demand.
 */
#include "platform/LocalizationManager.h"

#include "platform/android/JavaBridge.h"

LocalizationManager* LocalizationManager::lm = nullptr;

LocalizationManager* LocalizationManager::GetInstance() {
    if (!lm) lm = new LocalizationManager();
    return lm;
}

void LocalizationManager::DestroyInstance() { delete lm; }

// The pointer is reset here, so deleting the object directly also lets GetInstance() build a new
// one.
LocalizationManager::~LocalizationManager() { lm = nullptr; }

std::string LocalizationManager::GetLocalizedString(const std::string& key) { return getLocalizedStringAndroid(key); }
