#pragma once

#include "engine/base/Trace.h"
#include "engine/jni/JniHelper.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The machinery behind every wrapper of JavaBridge.h: one static Java method,
// looked up afresh per call, its arguments converted, its answer converted
// back, and every local reference released. Any failure gives the caller's
// default.

// Which lookup a method goes through: the bridge's own, which announces every
// method it looks for, or the engine's; both find the same method.
enum class JavaLookup { Bridge, Engine };

struct JavaMethod {
    const char* className;
    const char* name;
    const char* signature;
    JavaLookup lookup = JavaLookup::Bridge;
    // Logged once the method is found, for the calls whose arrival the Java
    // side's developers look for in the log.
    const char* foundNote = nullptr;
};

// A text passed to Java as a byte array of exactly its length, for keys
// that must arrive byte for byte.
struct JavaBytes {
    std::string_view bytes;
};

inline constexpr const char* kBridgeLogTag = "AndroidMediator";

class JavaCall {
public:
    explicit JavaCall(const JavaMethod& method);
    ~JavaCall();
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

    bool found() const { return info_.methodID != nullptr; }

    jvalue argument(const char* text);
    jvalue argument(JavaBytes bytes);
    jvalue argument(int value) { return jvalue{.i = value}; }
    jvalue argument(int64_t value) { return jvalue{.j = value}; }
    jvalue argument(float value) { return jvalue{.f = value}; }
    jvalue argument(bool value) { return jvalue{.z = static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE)}; }

    // Nothing when the method threw.
    template <class Result>
    std::optional<Result> invoke(const jvalue* arguments);

private:
    bool threw();

    const JavaMethod& method_;
    engine::JniMethodInfo info_;
    std::vector<jobject> localReferences_;
};

template <> std::optional<bool> JavaCall::invoke<bool>(const jvalue* arguments);
template <> std::optional<int> JavaCall::invoke<int>(const jvalue* arguments);
template <> std::optional<float> JavaCall::invoke<float>(const jvalue* arguments);
template <> std::optional<std::string> JavaCall::invoke<std::string>(const jvalue* arguments);

// Unit result of a void method, so that one template serves every call.
struct JavaVoid {};
template <> std::optional<JavaVoid> JavaCall::invoke<JavaVoid>(const jvalue* arguments);

namespace java_call_detail {

inline void traceArgument(engine::trace::Event& event, std::string_view key, const char* text) {
    event.field(key, text ? text : "");
}
inline void traceArgument(engine::trace::Event& event, std::string_view key, JavaBytes bytes) {
    event.field(key, bytes.bytes);
}
inline void traceArgument(engine::trace::Event& event, std::string_view key, float value) {
    event.field(key, static_cast<double>(value));
}
template <class Number>
void traceArgument(engine::trace::Event& event, std::string_view key, Number value) {
    event.field(key, value);
}

// Fixed keys, so that a call costs no text building while no trace is open.
inline constexpr std::string_view kArgumentKeys[] = {"arg1", "arg2", "arg3", "arg4", "arg5", "arg6"};

// The trace records what the game asked of the Java side, also on a host
// that has none.
template <class... Args>
void traceCall(const JavaMethod& method, const Args&... args) {
    static_assert(sizeof...(Args) <= std::size(kArgumentKeys), "add keys for the longer argument list");
    engine::trace::Event event("java");
    event.field("class", method.className).field("method", method.name);
    std::size_t index = 0;
    (traceArgument(event, kArgumentKeys[index++], args), ...);
}

} // namespace java_call_detail

// Calls the method with the arguments in order; nothing when the method
// cannot be found or throws.
template <class Result, class... Args>
std::optional<Result> tryCallJava(const JavaMethod& method, const Args&... args) {
    java_call_detail::traceCall(method, args...);
    JavaCall call(method);
    if (!call.found()) return std::nullopt;
    const jvalue arguments[] = {call.argument(args)..., jvalue{}};
    return call.invoke<Result>(arguments);
}

template <class Result, class... Args>
Result callJava(const JavaMethod& method, Result fallback, const Args&... args) {
    return tryCallJava<Result>(method, args...).value_or(std::move(fallback));
}

// A void method; false when it could not be reached or threw.
template <class... Args>
bool callJavaVoid(const JavaMethod& method, const Args&... args) {
    return tryCallJava<JavaVoid>(method, args...).has_value();
}
