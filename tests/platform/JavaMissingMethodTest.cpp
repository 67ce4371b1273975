#include "JavaTest.h"

#include "platform/SharedMediator.h"

#include <gmock/gmock.h>

using ::testing::Contains;

namespace {

// An app whose system class lacks the version query but answers the rest.
class JavaMissingMethodTest : public JavaTest {
protected:
    JavaMissingMethodTest() : JavaTest(std::string(javaside::kRecorderOnly) + ":" + JAVA_SIDE_PARTIAL_JAR) {}
};

TEST_F(JavaMissingMethodTest, MissingMethodGivesItsDefaultAndTheClassStillServes) {
    SharedMediator& mediator = *SharedMediator::sharedMediator();
    EXPECT_EQ(mediator.getAppVersion(), "1");
    EXPECT_THAT(loggedUnder("AndroidMediator"), Contains("Failed to find static method id of getAppVersion"));
    EXPECT_TRUE(mediator.isSDDevices());
}

} // namespace
