// Any file as the English texts "Files/EnglishTexts.plist" (no Java side, so
// no platform translation): every key of the file and a few the screens ask
// for looked up, and a number put into each text as the screens put one.
// A text is the file's own where the file gives a non-empty text for its
// key, else the key itself, never empty; a number grows a text by at most
// one printed number.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "app/LocalizedText.h"
#include "app/TextFormat.h"

#include "engine/files/FileUtils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr const char* kAskedKeys[] = {"lowOxygen", "buyConfirm", "getCoins", "coins", "meter", "noSuchKey"};
// Longer than any number one placeholder prints (its width and precision are bounded).
constexpr std::size_t kLongestNumber = 600;

void checkText(const engine::ValueMap& file, const std::string& key) {
    const std::string text = localizedText(key);
    FUZZ_CHECK(!text.empty());
    auto given = file.find(key);
    const bool usable = given != file.end() && given->second.getType() == engine::Value::Type::STRING &&
                        !given->second.asString().empty();
    FUZZ_CHECK(text == (usable ? given->second.asString() : key));
    for (double number : {0.0, -2.5, 1e308, std::nan("")}) {
        FUZZ_CHECK(formatText(text, number).size() <= text.size() + kLongestNumber);
    }
    for (int number : {std::numeric_limits<int>::min(), 150}) {
        FUZZ_CHECK(formatText(text, number).size() <= text.size() + kLongestNumber);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The texts are read again only when the search paths lead to another
    // file: each input goes to the other of two folders.
    static bool second = false;
    second = !second;
    const std::string folder = second ? "second/" : "first/";
    fuzz::writeInput(folder + "Files/EnglishTexts.plist", data, size);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({fuzz::processFolder() + folder});
    files->purgeCachedEntries();

    const engine::ValueMap file = files->getValueMapFromFile("Files/EnglishTexts.plist");
    for (const auto& [key, text] : file) {
        if (!key.empty()) checkText(file, key);
    }
    for (const char* key : kAskedKeys) checkText(file, key);
    return 0;
}
