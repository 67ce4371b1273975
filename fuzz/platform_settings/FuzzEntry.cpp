// Any file as the platform settings "Files/PlatformSettings.plist", read as
// the packaged file is: every setting is a text of the file where the file
// gives a non-empty text under its key, else its default, and never empty.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "platform/PlatformSettings.h"

#include "engine/files/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void checkSetting(const engine::ValueMap& file, const char* key, const std::string& setting) {
    FUZZ_CHECK(!setting.empty());
    auto given = file.find(key);
    const bool usable = given != file.end() && given->second.getType() == engine::Value::Type::STRING &&
                        !given->second.asString().empty();
    if (usable) FUZZ_CHECK(setting == given->second.asString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool searched = [] {
        engine::FileUtils::getInstance()->addSearchPath(fuzz::processFolder(), true);
        return true;
    }();
    (void)searched;
    fuzz::writeInput(PlatformSettings::kSettingsFile, data, size);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->purgeCachedEntries();
    const engine::ValueMap file = files->getValueMapFromFile(PlatformSettings::kSettingsFile);
    const PlatformSettings::Values values = PlatformSettings::valuesOf(file);
    checkSetting(file, "StoreAddress", values.storeAddress);
    checkSetting(file, "DeveloperId", values.developerId);
    checkSetting(file, "ConfigurationServer", values.configurationServer);
    checkSetting(file, "TimeService", values.timeService);
    return 0;
}
