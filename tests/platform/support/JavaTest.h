#pragma once

#include "JavaSide.h"
#include "TestFolder.h"

#include "engine/files/FileUtils.h"
#include "engine/jni/AndroidLog.h"
#include "engine/storage/UserDefault.h"
#include "engine/time/TaskQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Each test starts from a Java side that has recorded and been told nothing,
// an empty engine queue, a fresh log capture, and a folder of its own that
// is also the writable folder (with an empty settings store).
class JavaTest : public ::testing::Test {
protected:
    // The process's first test decides the class path for all of them.
    explicit JavaTest(const std::string& classPath = javaside::kFullJavaSide)
        : java(javaside::JavaSide::start(classPath)) {}

    void SetUp() override {
        java.reset();
        folder = freshTestFolder();
        engine::FileUtils::getInstance()->setWritablePath(folder + "writable");
        engine::UserDefault::destroyInstance();
        engine::TaskQueue::engineThread().clear();
        engine::startAndroidLogCapture();
    }
    void TearDown() override {
        java.awaitJavaThreads();
        engine::stopAndroidLogCapture();
    }

    // The messages logged under the tag since the last call.
    static std::vector<std::string> loggedUnder(const std::string& tag) {
        std::vector<std::string> messages;
        for (const engine::AndroidLogLine& line : engine::takeAndroidLog()) {
            if (line.tag == tag) messages.push_back(line.message);
        }
        return messages;
    }

    javaside::JavaSide& java;
    std::string folder;
};
