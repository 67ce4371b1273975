#pragma once

#include <jni.h>

#include <string>
#include <vector>

// A real JVM running the stand-in Java side (tests/platform/java), for tests
// of anything that talks to Java. One JVM per process: the first start()
// decides the class path, later ones return the same JVM.
//
//   auto& java = javaside::JavaSide::start();
//   java.answer("getAppVersion", "10");
//   ... call the code under test ...
//   EXPECT_THAT(java.takeCalls(), ElementsAre("getAppVersion()"));
//
// A call is recorded as "method(arg, arg)" with the Java side's own text of
// each argument. The natives the Java side calls back only queue work, so a
// test runs a frame (runFrame) before it looks at what they did.
namespace javaside {

// The full stand-in Java side, and one with only the recorder (every service
// class missing). Paths of jars built with the tests.
extern const char* const kFullJavaSide;
extern const char* const kRecorderOnly;

class JavaSide {
public:
    // Starts the JVM with the jars (":"-separated), hands it to the engine as
    // the library's load does, and binds the natives of every native class
    // that the class path holds.
    static JavaSide& start(const std::string& classPath = kFullJavaSide);

    JNIEnv* env() const;

    // Calls recorded since the last take, oldest first.
    std::vector<std::string> takeCalls();
    // What a method answers from now on, as the text Java parses
    // ("true", "10", "2.5", "a,b").
    void answer(const std::string& method, const std::string& value);
    // The method throws from now on (after recording its call).
    void throwFrom(const std::string& method);
    // Forgets calls, answers, throwing methods and served downloads.
    void reset();

    // The download service writes `file`'s content when asked for `url`.
    void serve(const std::string& url, const std::string& file);

    // Calls a native of the Java side from a fresh Java thread, as the app's
    // services do; returns once the native has returned.
    void callNative(const std::string& className, const std::string& method, const std::vector<int>& arguments);
    // Waits for the Java side's own threads (downloads) to finish.
    void awaitJavaThreads();

private:
    explicit JavaSide(JavaVM* vm) : vm_(vm) {}

    void callRecorder(const char* method, const char* signature, const std::vector<std::string>& texts);

    JavaVM* vm_;
};

// One frame's worth of queued engine-thread work.
void runFrame();

} // namespace javaside
