/*
 * Stores numbers and texts through the mediator and reads them back, before and after a simulated
 * restart. Destroying the UserDefault singleton plays the restart: what was not flushed is lost
 * with it.
 */
#include "TestFolder.h"

#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "platform/SharedMediator.h"

#include <gtest/gtest.h>

namespace {

class SharedMediatorStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(freshTestFolder());
        // Comes after the folder switch, so the instance created next works on this test's folder
        // and not on the previous one.
        engine::UserDefault::destroyInstance();
    }

    SharedMediator& mediator = *SharedMediator::sharedMediator();
};

TEST_F(SharedMediatorStorageTest, AbsentKeysReadAsZeroAndEmpty) {
    EXPECT_EQ(mediator.getIntForKey("TotalCoins"), 0);
    EXPECT_EQ(mediator.getFloatForKey("MusicVolume"), 0.0f);
    EXPECT_EQ(mediator.getStringForKey("AppVersion"), "");
}

TEST_F(SharedMediatorStorageTest, ValuesReadBackAtOnceAndOnlyFlushedOnesSurviveARestart) {
    mediator.setIntForKey(120, "TotalCoins");
    mediator.setFloatForKey(0.5f, "MusicVolume");
    // The value comes first and the key second; with two texts the compiler would not notice a
    // swap.
    mediator.setStringForKey("10", "AppVersion");
    EXPECT_EQ(mediator.getIntForKey("TotalCoins"), 120);
    EXPECT_EQ(mediator.getFloatForKey("MusicVolume"), 0.5f);
    EXPECT_EQ(mediator.getStringForKey("AppVersion"), "10");

    mediator.synchronize();
    mediator.setIntForKey(7, "Unflushed");
    engine::UserDefault::destroyInstance();  // a kill
    EXPECT_EQ(mediator.getIntForKey("TotalCoins"), 120);
    EXPECT_EQ(mediator.getFloatForKey("MusicVolume"), 0.5f);
    EXPECT_EQ(mediator.getStringForKey("AppVersion"), "10");
    // The 7 was set after synchronize, so it lived only in the destroyed instance.
    EXPECT_EQ(mediator.getIntForKey("Unflushed"), 0);
}

} // namespace
