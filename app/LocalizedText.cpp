#include "app/LocalizedText.h"

#include "engine/files/FileUtils.h"
#include "platform/SharedMediator.h"

#include <mutex>

namespace {

constexpr const char* kEnglishTextsFile = "Files/EnglishTexts.plist";

// The English texts, read again only when the search paths lead to another
// file (tests and the host change them between runs).
std::string englishText(const std::string& key) {
    static std::mutex mutex;
    static std::string loadedPath;
    static engine::ValueMap texts;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kEnglishTextsFile);
    std::lock_guard<std::mutex> lock(mutex);
    if (path != loadedPath) {
        texts = path.empty() ? engine::ValueMap() : files->getValueMapFromFile(path);
        loadedPath = path;
    }
    auto found = texts.find(key);
    if (found == texts.end() || found->second.getType() != engine::Value::Type::STRING) return "";
    return found->second.asString();
}

} // namespace

std::string localizedText(const std::string& key) {
    std::string text = SharedMediator::sharedMediator()->getLocalizationString(key.c_str());
    if (!text.empty()) return text;
    text = englishText(key);
    return text.empty() ? key : text;
}
