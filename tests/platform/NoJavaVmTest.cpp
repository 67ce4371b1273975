/*
 * Runs the mediator, the free Android functions and the ads manager in a process without a Java VM
 * and pins the value that each call falls back to. The Android log is captured around the calls
 * and then drained, so the same test also checks how the missing VM was reported. Capture has to
 * start before the first call, or its message would be lost.
 */
#include "engine/jni/AndroidLog.h"
#include "platform/GameAdsManager.h"
#include "platform/SharedMediator.h"
#include "platform/android/JavaBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Each;
using ::testing::IsEmpty;

namespace {

// The Linux host has no Java side at all: every call takes its quiet default.
TEST(NoJavaVmTest, EveryJavaCallTakesItsDefault) {
    engine::startAndroidLogCapture();
    SharedMediator& mediator = *SharedMediator::sharedMediator();
    EXPECT_EQ(mediator.getAppVersion(), "1");
    EXPECT_FALSE(mediator.isSDDevices());
    EXPECT_FALSE(mediator.authenticated());
    EXPECT_FALSE(mediator.isFileExist("/"));
    EXPECT_EQ(mediator.getLocalizationString("play"), "");
    EXPECT_THAT(mediator.getContentsOfDirectoryAtPath("sounds"), IsEmpty());
    EXPECT_EQ(mediator.getPlatformName(), "Android");
    EXPECT_FALSE(mediator.isWeakDevice());
    EXPECT_EQ(getFloatAndroidForKey("coins"), -1.0f);
    EXPECT_EQ(getIntAndroidForKey("coins"), 0.0f);
    EXPECT_EQ(getLevelPath(), "Empty");
    EXPECT_EQ(loadUserInfo("name"), "");
    EXPECT_EQ(getLocalizationStringAndroid("play"), "");
    EXPECT_EQ(getpackageName(), "");
    EXPECT_FALSE(isVungleAvailabilityAndroid());
    EXPECT_FALSE(isRewardVideoAvailabilityAndroid());
    EXPECT_FALSE(isUnityAvailabilityAndroid());
    EXPECT_FALSE(isColoneAvailabilityAndroid());
    EXPECT_FALSE(downloadFileFromUrl("file:///AppConfig.plist", "AppConfig.plist", 1));
    EXPECT_FALSE(GameAdsManager::getInstace()->isBanerViewShowed());
    // Unlike the other yes-or-no defaults in this test, this one is true.
    EXPECT_TRUE(GameAdsManager::getInstace()->isInterstatialReady());
    // Nothing is compared for these two calls; the test needs them only to return without a VM.
    mediator.sendEvent("Gameplay", "Start", "1", 1.0f);
    mediator.openRateus();

    std::vector<std::string> environmentFailures;
    for (const engine::AndroidLogLine& line : engine::takeAndroidLog()) {
        if (line.message.starts_with("Failed")) environmentFailures.push_back(line.message);
    }
    // Each also passes on an empty list, so the emptiness check below is what proves that some
    // call tried to reach Java.
    EXPECT_THAT(environmentFailures, Each("Failed to get the JNI environment: no Java VM is known"));
    EXPECT_FALSE(environmentFailures.empty());
    engine::stopAndroidLogCapture();
}

} // namespace
