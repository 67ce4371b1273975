/*
 * Keeps the process's Java VM and gives each thread its own JNI environment, through which static
 * Java methods are found. setJavaVM has to come first: until then getEnv returns null and
 * getStaticMethodInfo fails with it. After a Java call, clearPendingException turns a thrown
 * exception into a log line, reading its text through jstringToString.
 */
#include "engine/jni/JniHelper.h"

#include "engine/jni/AndroidLog.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// Threads that this helper attached leave the VM when they end; a thread
// left attached after it is gone keeps the VM from ever shutting down.
struct AttachedThread {
    JavaVM* vm = nullptr;
    // DetachCurrentThread acts on the thread that calls it, and a thread_local destructor runs on
    // the thread that is ending, so the right one leaves. vm stays null on threads that Java or
    // other code attached, and those are left alone.
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread attachedThread;

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM.store(vm); }

JNIEnv* JniHelper::getEnv(const char* logTag) {
    JavaVM* vm = javaVM.load();
    if (!vm) {
        androidLog(ANDROID_LOG_DEBUG, logTag, "Failed to get the JNI environment: no Java VM is known");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    switch (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4)) {
    case JNI_OK:
        return env;
    case JNI_EDETACHED:
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            androidLog(ANDROID_LOG_DEBUG, logTag, "Failed to get the environment using AttachCurrentThread()");
            return nullptr;
        }
        // Recorded only after a successful attach. Later calls on this thread get JNI_OK from
        // GetEnv and never reach this branch again.
        attachedThread.vm = vm;
        return env;
    case JNI_EVERSION:
        androidLog(ANDROID_LOG_DEBUG, logTag, "JNI interface version 1.4 not supported");
        [[fallthrough]];
    default:
        androidLog(ANDROID_LOG_DEBUG, logTag, "Failed to get the environment using GetEnv()");
        return nullptr;
    }
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature, const char* logTag) {
    JNIEnv* env = getEnv(logTag);
    if (!env) return false;
    jclass classID = env->FindClass(className);
    if (!classID) {
        // FindClass leaves a NoClassDefFoundError pending; the miss is ours to report.
        env->ExceptionClear();
        androidLog(ANDROID_LOG_DEBUG, logTag, "Failed to find class of %s", className);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        env->ExceptionClear();
        // On this path the caller gets no class reference to delete, so it is released here; info
        // is still untouched.
        env->DeleteLocalRef(classID);
        androidLog(ANDROID_LOG_DEBUG, logTag, "Failed to find static method id of %s", methodName);
        return false;
    }
    info = {env, classID, methodID};
    return true;
}

bool JniHelper::clearPendingException(JNIEnv* env, const char* methodName, const char* logTag) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return false;
    // Cleared before the calls below, because most JNI functions must not run with an exception
    // pending. The local reference in thrown stays valid.
    env->ExceptionClear();
    std::string description = "(no description)";
    if (jclass throwableClass = env->GetObjectClass(thrown)) {
        jmethodID toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            // toString is Java code and may throw as well; that second exception is dropped and
            // the placeholder text is logged.
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else if (text) {
                description = jstringToString(env, text);
                env->DeleteLocalRef(text);
            }
        }
        env->DeleteLocalRef(throwableClass);
    }
    env->DeleteLocalRef(thrown);
    androidLog(ANDROID_LOG_DEBUG, logTag, "Java exception in %s: %s", methodName, description.c_str());
    return true;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!text) return {};
    // Java's own UTF-8 encoder, because GetStringUTFChars gives modified
    // UTF-8, which spells characters outside the basic plane differently.
    jclass stringClass = env->GetObjectClass(text);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = env->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    std::string result;
    if (bytes && !env->ExceptionCheck()) {
        // The length counts encoded bytes, not characters: a string holding only "é" gives 2.
        const jsize length = env->GetArrayLength(bytes);
        result.resize(static_cast<std::size_t>(length));
        env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(result.data()));
    }
    // If the encoding threw, the exception ends here and the caller gets an empty string.
    env->ExceptionClear();
    if (bytes) env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return result;
}

} // namespace engine
