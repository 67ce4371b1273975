#pragma once

#include "JavaSide.h"
#include "SplashFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// The splash set-up with the stand-in Java side running behind the bridge.
class JavaPolicyFixture : public SplashFixture {
protected:
    void SetUp() override {
        java.reset();
        SplashFixture::SetUp();
        java.takeCalls();
    }

    // Lets the Java side's threads finish and runs the frame that delivers
    // their reports.
    void settle() {
        java.awaitJavaThreads();
        javaside::runFrame();
    }

    // The recorded calls of one Java method, since the last take.
    std::vector<std::string> callsOf(const std::string& method) {
        const std::vector<std::string> calls = java.takeCalls();
        std::vector<std::string> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(method + "(", 0) == 0; });
        return found;
    }

    javaside::JavaSide& java = javaside::JavaSide::start();
};
