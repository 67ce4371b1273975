/*
 * Checks which configuration ConfigManager loads and when it asks for a new one. loadConfig
 * chooses between the packaged and the cached plist by the stored app version, and
 * downloadConfigFile either starts a refresh or, when none is due, runs the callback straight
 * away. The fake service holds each request until the test ends it, so the state in between can be
 * examined. Every sample configuration carries a label, which loadedSource reads back to tell
 * which copy is in force.
 */
#include "platform/ConfigManager.h"

#include "FakeDownloadService.h"
#include "PolicyFixture.h"
#include "platform/PlatformSettings.h"

#include <filesystem>

namespace {

class ConfigManagerTest : public PolicyFixture {
protected:
    void SetUp() override {
        PolicyFixture::SetUp();
        writePackaged(sampleConfig("packaged"));
    }

    // A start of the same app version that stored the state before.
    void storeMatchingVersion(int lastDownload) {
        store()->setStringForKey("AppVersion", "1");  // what a missing Java side reports
        store()->setIntegerForKey("PREV_CONFIG_DOWNLOAD", lastDownload);
    }

    // Starts a due refresh and hands back the request the service received.
    FakeDownloadService::Request startRefresh() {
        // An attempt at time 0 counts as long past, so the refresh is due.
        storeMatchingVersion(0);
        manager->loadConfig();
        manager->downloadConfigFile([this] { ++callbacks; });
        // ASSERT macros need a void function, so the count is only expected here and an empty list
        // yields a blank Request; last() would call back() on an empty vector.
        EXPECT_EQ(service.requests.size(), 1u);
        return service.requests.empty() ? FakeDownloadService::Request{} : service.last();
    }

    // Before the service, whose clean-up may still run the callback.
    int callbacks = 0;
    ConfigManager* manager = ConfigManager::sharedConfigManager();
    FakeDownloadService service;
};

TEST_F(ConfigManagerTest, FirstStartUsesThePackagedCopyAndMakesTheRefreshDue) {
    writeCached(sampleConfig("cached"));  // left by an earlier install
    manager->loadConfig();
    EXPECT_EQ(loadedSource(), "packaged");
    EXPECT_EQ(store()->getStringForKey("AppVersion"), "1");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store()->getIntegerForKey("PREV_CONFIG_DOWNLOAD", -1), 0);

    manager->downloadConfigFile([this] { ++callbacks; });
    ASSERT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(service.last().url, PlatformSettings::configurationServer() + "/apps/Morvantis/android/AppConfig.plist");
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ConfigManagerTest, SameVersionUsesTheCacheAndFallsBackWhenItIsEmptyOrMissing) {
    storeMatchingVersion(0);
    writeCached(sampleConfig("cached"));
    manager->loadConfig();
    EXPECT_EQ(loadedSource(), "cached");

    // The cache file is still there but holds an empty map, so its presence alone must not decide.
    writeCached({});
    manager->loadConfig();
    EXPECT_EQ(loadedSource(), "packaged");

    std::filesystem::remove(ConfigManager::cachedConfigPath());
    manager->loadConfig();
    EXPECT_EQ(loadedSource(), "packaged");
}

// The stored "0" differs from the current "1", so the first load turns to the packaged copy and
// stores the new version. The second load then sees matching versions and would take the old cache
// if its file were still there.
TEST_F(ConfigManagerTest, AVersionChangeRetiresThePreviousVersionsCache) {
    store()->setStringForKey("AppVersion", "0");
    writeCached(sampleConfig("cached for version 0"));
    manager->loadConfig();
    EXPECT_EQ(loadedSource(), "packaged");
    // The refresh fails, the app restarts: the old cache must not return.
    manager->loadConfig();
    EXPECT_EQ(loadedSource(), "packaged");
    EXPECT_FALSE(std::filesystem::exists(ConfigManager::cachedConfigPath()));
}

struct RefreshCase {
    int64_t secondsSinceLastAttempt;
    bool downloads;
};

class ConfigRefreshWindow : public ConfigManagerTest, public testing::WithParamInterface<RefreshCase> {};

TEST_P(ConfigRefreshWindow, DownloadsOnlyWhenMoreThanADayHasPassed) {
    const RefreshCase& c = GetParam();
    // Subtracts in 64 bits and narrows afterwards, because the store keeps the time as an int.
    storeMatchingVersion(static_cast<int>(static_cast<int64_t>(kNow) - c.secondsSinceLastAttempt));
    manager->loadConfig();
    manager->downloadConfigFile([this] { ++callbacks; });
    EXPECT_EQ(service.requests.size(), c.downloads ? 1u : 0u);
    // With no refresh due, the callback has already run when downloadConfigFile returns; with one,
    // it waits for the answer.
    EXPECT_EQ(callbacks, c.downloads ? 0 : 1);
    if (c.downloads) {
        // The attempt is stamped when it starts: the request is still open here.
        EXPECT_EQ(store()->getIntegerForKey("PREV_CONFIG_DOWNLOAD"), static_cast<int>(kNow));
    }
}

// The limit itself is still too early: 86400 seconds, exactly a day, start no download and 86401
// do.
INSTANTIATE_TEST_SUITE_P(Table, ConfigRefreshWindow,
                         testing::Values(RefreshCase{0, false}, RefreshCase{86400, false}, RefreshCase{86401, true},
                                         RefreshCase{10 * 86400, true}));

TEST_F(ConfigManagerTest, ASuccessfulDownloadBecomesTheCacheAndReplacesBothRecords) {
    const auto request = startRefresh();
    EXPECT_NE(request.path, ConfigManager::cachedConfigPath()) << "downloads must not land on the cache itself";
    const AppRateus* before = manager->getApprateus();
    EXPECT_EQ(before->getCount(), 3);

    engine::ValueMap fresh = sampleConfig("downloaded");
    fresh["RateUs"].asValueMap()["Count"] = 7;
    // Shows that the new configuration replaces the old one and is not merged into it: the erased
    // ScoreCount must read 0, while Count beside it still reads 1.
    fresh["Interstitial"].asValueMap()["On Stop"].asValueMap().erase("ScoreCount");
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(fresh, (root / "fresh.plist").string()));
    service.complete(request, true, readFile((root / "fresh.plist").string()));

    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loadedSource(), "downloaded");
    // Fetched again, because the pointer taken before the download belongs to the replaced record.
    EXPECT_EQ(manager->getApprateus()->getCount(), 7);
    EXPECT_EQ(manager->getInterstitial()->getOnStop().scoreCount, 0);
    EXPECT_EQ(manager->getInterstitial()->getOnStop().count, 1);
    EXPECT_FALSE(std::filesystem::exists(request.path));
    manager->loadConfig();  // the next start reads the new cache
    EXPECT_EQ(loadedSource(), "downloaded");
}

TEST_F(ConfigManagerTest, AForgottenInstanceLeavesItsAnswerToTheNextOne) {
    const auto request = startRefresh();
    ConfigManager::destroyInstance();
    // Nothing may go through the old pointer once the instance is destroyed.
    manager = nullptr;
    writePackaged(sampleConfig("next start"));
    EXPECT_EQ(loadedSource(), "next start") << "the next use loads again";

    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(sampleConfig("downloaded"),
                                                                      (root / "fresh.plist").string()));
    // The request was sent by the destroyed instance, so its answer has to find the one that
    // exists now.
    service.complete(request, true, readFile((root / "fresh.plist").string()));
    EXPECT_EQ(loadedSource(), "downloaded");
}

struct FailedDownloadCase {
    // Becomes part of the generated test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool success;
    // Written to the download path before the report; an empty text writes no file.
    const char* content;
};

class ConfigFailedDownload : public ConfigManagerTest, public testing::WithParamInterface<FailedDownloadCase> {};

TEST_P(ConfigFailedDownload, KeepsTheConfigurationAndTheCacheAndStillCallsBack) {
    writeCached(sampleConfig("cached"));
    const std::string cacheBytes = readFile(ConfigManager::cachedConfigPath());
    const auto request = startRefresh();
    ASSERT_EQ(loadedSource(), "cached");
    // Comparing this pointer later shows that the records were not even rebuilt with equal values.
    const AppRateus* records = manager->getApprateus();

    service.complete(request, GetParam().success, GetParam().content);

    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loadedSource(), "cached");
    EXPECT_EQ(manager->getApprateus(), records);
    EXPECT_EQ(readFile(ConfigManager::cachedConfigPath()), cacheBytes);
    // A failed attempt counts too, so the next one waits out the same day.
    EXPECT_EQ(store()->getIntegerForKey("PREV_CONFIG_DOWNLOAD"), static_cast<int>(kNow));
    EXPECT_FALSE(std::filesystem::exists(request.path));
    manager->loadConfig();
    EXPECT_EQ(loadedSource(), "cached");
}

// The last four cases report success but deliver cut-off XML, HTML, an array root and an empty
// dictionary. A good report is therefore not enough for a file to replace the cache.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigFailedDownload,
    testing::Values(FailedDownloadCase{"Failed", false, ""},
                    FailedDownloadCase{"FailedWithPartialFile", false, "<?xml version=\"1.0\"?><plist><dict><key>"},
                    FailedDownloadCase{"Truncated", true, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>RateUs"},
                    FailedDownloadCase{"NotAPropertyList", true, "<html>503 Service Unavailable</html>"},
                    FailedDownloadCase{"RootIsAnArray", true,
                                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
                    FailedDownloadCase{"EmptyDictionary", true, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"}),
    [](const testing::TestParamInfo<FailedDownloadCase>& info) { return info.param.name; });

TEST_F(ConfigManagerTest, AnUnreachableServiceStillCallsBackOnTheNextFrame) {
    service.reachable = false;
    startRefresh();
    EXPECT_EQ(callbacks, 0);
    // The failure is queued and not delivered from inside downloadConfigFile; running the pending
    // tasks plays the next frame.
    engine::TaskQueue::engineThread().runPending();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ConfigManagerTest, MissingKeysReadAsZero) {
    storeMatchingVersion(0);
    // RateUs and Interstitial are absent as a whole, so the getters must cope with missing
    // sections as well as missing values.
    writeCached(engine::ValueMap{{"Details", engine::ValueMap{{"Source", "sparse"}}}});
    manager->loadConfig();
    EXPECT_EQ(loadedSource(), "sparse");
    EXPECT_EQ(manager->getApprateus()->getCount(), 0);
    EXPECT_FALSE(manager->getInterstitial()->getOnEnter().showSecondary);
    EXPECT_EQ(manager->getInterstitial()->getOnStop().scoreCount, 0);
}

} // namespace
