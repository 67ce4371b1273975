/*
 * Carries out one static Java call over JNI, from lookup to released references. The constructor
 * fills info_ with the class and method id, argument() turns each C++ value into a jvalue, and the
 * invoke() specialisation for the wanted result type makes the call and turns a Java exception
 * into an empty optional. The text and byte overloads of argument() and all of invoke() use info_
 * unchecked, so found() has to be asked first.
 */
#include "platform/android/JavaCall.h"

#include "engine/jni/AndroidLog.h"

using engine::JniHelper;

JavaCall::JavaCall(const JavaMethod& method) : method_(method) {
    const char* tag = JniHelper::kLogTag;
    if (method.lookup == JavaLookup::Bridge) {
        tag = kBridgeLogTag;
        engine::androidLog(engine::ANDROID_LOG_DEBUG, tag, "methods == >>  %s", method.name);
    }
    if (!JniHelper::getStaticMethodInfo(info_, method.className, method.name, method.signature, tag)) return;
    if (method.foundNote) engine::androidLog(engine::ANDROID_LOG_DEBUG, tag, "%s", method.foundNote);
}

JavaCall::~JavaCall() {
    // Without an env no class was looked up and no argument was made, so there is nothing to
    // release.
    if (!info_.env) return;
    for (jobject reference : localReferences_) info_.env->DeleteLocalRef(reference);
    info_.env->DeleteLocalRef(info_.classID);
}

// Null text reaches Java as an empty string. The new reference stays recorded until the
// destructor, so the jvalue remains usable throughout invoke().
jvalue JavaCall::argument(const char* text) {
    jstring string = info_.env->NewStringUTF(text ? text : "");
    localReferences_.push_back(string);
    return jvalue{.l = string};
}

jvalue JavaCall::argument(JavaBytes bytes) {
    const auto length = static_cast<jsize>(bytes.bytes.size());
    jbyteArray array = info_.env->NewByteArray(length);
    if (array) info_.env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes.bytes.data()));
    localReferences_.push_back(array);
    return jvalue{.l = array};
}

// Must run straight after the Java call, because most JNI functions may not be used while an
// exception is pending.
bool JavaCall::threw() {
    return JniHelper::clearPendingException(info_.env, method_.name, kBridgeLogTag);
}

template <>
std::optional<JavaVoid> JavaCall::invoke<JavaVoid>(const jvalue* arguments) {
    info_.env->CallStaticVoidMethodA(info_.classID, info_.methodID, arguments);
    if (threw()) return std::nullopt;
    return JavaVoid{};
}

template <>
std::optional<bool> JavaCall::invoke<bool>(const jvalue* arguments) {
    const jboolean answer = info_.env->CallStaticBooleanMethodA(info_.classID, info_.methodID, arguments);
    if (threw()) return std::nullopt;
    return answer != 0;
}

template <>
std::optional<int> JavaCall::invoke<int>(const jvalue* arguments) {
    const jint answer = info_.env->CallStaticIntMethodA(info_.classID, info_.methodID, arguments);
    if (threw()) return std::nullopt;
    return answer;
}

template <>
std::optional<float> JavaCall::invoke<float>(const jvalue* arguments) {
    const jfloat answer = info_.env->CallStaticFloatMethodA(info_.classID, info_.methodID, arguments);
    if (threw()) return std::nullopt;
    return answer;
}

template <>
std::optional<std::string> JavaCall::invoke<std::string>(const jvalue* arguments) {
    auto answer = static_cast<jstring>(info_.env->CallStaticObjectMethodA(info_.classID, info_.methodID, arguments));
    if (threw()) return std::nullopt;
    // The characters are copied out before the reference goes; the answer is not in
    // localReferences_, so the destructor would not release it.
    std::string text = JniHelper::jstringToString(info_.env, answer);
    if (answer) info_.env->DeleteLocalRef(answer);
    return text;
}
