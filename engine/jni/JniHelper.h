#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A static Java method found for one call: the calling thread's environment,
// a local reference to the class (the caller deletes it) and the method id.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's door to the Java VM. The VM is recorded once, when the library
// is loaded; everything else is looked up per call, since the Java side may
// come and go with the app's activity.
class JniHelper {
public:
    static constexpr const char* kLogTag = "JniHelper";

    static void setJavaVM(JavaVM* vm);

    // The calling thread's environment, attaching the thread when it is not
    // yet attached (it stays attached until it ends). Null, with the reason
    // logged under the tag, when there is no VM or it refuses.
    static JNIEnv* getEnv(const char* logTag = kLogTag);

    // Finds the class by its slash-separated name and the static method by
    // name and JNI signature. On failure logs which one was missing and
    // leaves nothing to release.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature, const char* logTag = kLogTag);

    // A Java exception must not stay pending into the next JNI call: it is
    // logged with its own description and cleared. True when there was one.
    static bool clearPendingException(JNIEnv* env, const char* methodName, const char* logTag = kLogTag);

    // UTF-8 copy of a Java string; "" for null. Does not delete the reference.
    static std::string jstringToString(JNIEnv* env, jstring text);
};

} // namespace engine
