/*
 * Starts one JVM inside the test process and turns the JavaSide methods into static calls on Java
 * classes. start creates the JVM, binds the natives and runs JNI_OnLoad, once; the later methods
 * fetch the calling thread's JNIEnv, look up the class again, call it and check for a Java
 * exception. Texts travel to the recorder through callRecorder, and takeCalls brings its recorded
 * lines back. Native test code has no Java frame whose return would free local references, so the
 * methods delete the ones they make.
 */
#include "JavaSide.h"

#include "NativeMethods.h"

#include "engine/jni/JniHelper.h"
#include "engine/time/TaskQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace javaside {

const char* const kFullJavaSide = JAVA_SIDE_FULL_JAR;
const char* const kRecorderOnly = JAVA_SIDE_RECORDER_JAR;

namespace {

// A test has no use for a half-working Java side: stop at the first fault.
void checkNoException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return;
    // Describing comes before clearing because it needs the pending exception; clearing is needed
    // because most JNI calls are not allowed while one is pending.
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java threw in " << what;
}

void bindNatives(JNIEnv* env) {
    for (const NativeMethod& method : nativeMethods()) {
        jclass owner = env->FindClass(method.className);
        if (!owner) {
            env->ExceptionClear();  // a class path without that service
            continue;
        }
        // JNINativeMethod declares its two text fields as plain char*, hence the casts. Methods
        // are registered one at a time so that a failure, such as a method the Java class does not
        // declare, is reported under its own name.
        const JNINativeMethod binding{const_cast<char*>(method.name), const_cast<char*>(method.signature),
                                      method.function};
        env->RegisterNatives(owner, &binding, 1);
        checkNoException(env, method.name);
        env->DeleteLocalRef(owner);
    }
}

JavaVM* createJavaVM(const std::string& classPath) {
    // The option below keeps a pointer into this string, so it has to live until JNI_CreateJavaVM
    // returns.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(std::size(options));
    arguments.options = options;
    // An option this JVM does not know makes creation fail, and so ends in the abort below,
    // instead of being dropped silently.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        std::abort();  // nothing in this process can be tested without it
    }
    bindNatives(env);
    return vm;
}

jclass findRecorder(JNIEnv* env) {
    jclass recorder = env->FindClass("fixture/JavaRecorder");
    checkNoException(env, "fixture/JavaRecorder");
    return recorder;
}

} // namespace

JavaSide& JavaSide::start(const std::string& classPath) {
    // The initialiser of a function static runs once, so the class path of a later call is not
    // looked at. The object is never deleted, which keeps the returned reference valid until the
    // process ends.
    static JavaSide* side = [&] {
        JavaVM* vm = createJavaVM(classPath);
        // The library is linked into the test and not loaded by Java, so nobody else calls its
        // load hook.
        JNI_OnLoad(vm, nullptr);
        return new JavaSide(vm);
    }();
    return *side;
}

JNIEnv* JavaSide::env() const {
    JNIEnv* env = nullptr;
    // A JNIEnv belongs to one thread, so it is fetched for each use and not stored. The calling
    // thread must be attached to the JVM, as the one that created it is.
    vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    return env;
}

void JavaSide::callRecorder(const char* method, const char* signature, const std::vector<std::string>& texts) {
    JNIEnv* e = env();
    jclass recorder = findRecorder(e);
    jmethodID id = e->GetStaticMethodID(recorder, method, signature);
    checkNoException(e, method);
    std::vector<jvalue> arguments;
    // The signature must name exactly as many String parameters as there are texts, since the
    // array is passed without a count. NewStringUTF reads modified UTF-8 up to the first zero
    // byte.
    for (const std::string& text : texts) arguments.push_back(jvalue{.l = e->NewStringUTF(text.c_str())});
    e->CallStaticVoidMethodA(recorder, id, arguments.data());
    checkNoException(e, method);
    for (jvalue& argument : arguments) e->DeleteLocalRef(argument.l);
    e->DeleteLocalRef(recorder);
}

std::vector<std::string> JavaSide::takeCalls() {
    JNIEnv* e = env();
    jclass recorder = findRecorder(e);
    jmethodID take = e->GetStaticMethodID(recorder, "takeCalls", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(e->CallStaticObjectMethod(recorder, take));
    checkNoException(e, "takeCalls");
    std::vector<std::string> lines;
    // A null array, as after a throwing call, skips the loop and gives an empty result.
    for (jsize i = 0; calls && i < e->GetArrayLength(calls); ++i) {
        auto line = static_cast<jstring>(e->GetObjectArrayElement(calls, i));
        lines.push_back(engine::JniHelper::jstringToString(e, line));
        // Released inside the loop, so a long recording does not pile up one local reference per
        // line.
        e->DeleteLocalRef(line);
    }
    e->DeleteLocalRef(calls);
    e->DeleteLocalRef(recorder);
    return lines;
}

void JavaSide::answer(const std::string& method, const std::string& value) {
    callRecorder("answer", "(Ljava/lang/String;Ljava/lang/String;)V", {method, value});
}

void JavaSide::throwFrom(const std::string& method) {
    callRecorder("throwFrom", "(Ljava/lang/String;)V", {method});
}

void JavaSide::reset() {
    callRecorder("reset", "()V", {});
    JNIEnv* e = env();
    if (jclass downloads = e->FindClass("com/downloadmanager/DownloadManager")) {
        e->CallStaticVoidMethod(downloads, e->GetStaticMethodID(downloads, "clearServed", "()V"));
        checkNoException(e, "clearServed");
        e->DeleteLocalRef(downloads);
    } else {
        // On a class path without the download service FindClass leaves an exception pending; it
        // is cleared so that the next JNI call is allowed.
        e->ExceptionClear();
    }
}

void JavaSide::serve(const std::string& url, const std::string& file) {
    JNIEnv* e = env();
    // Unlike reset, this needs a class path that holds the download service.
    jclass downloads = e->FindClass("com/downloadmanager/DownloadManager");
    checkNoException(e, "com/downloadmanager/DownloadManager");
    jmethodID serve = e->GetStaticMethodID(downloads, "serve", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring javaUrl = e->NewStringUTF(url.c_str());
    jstring javaFile = e->NewStringUTF(file.c_str());
    e->CallStaticVoidMethod(downloads, serve, javaUrl, javaFile);
    checkNoException(e, "serve");
    e->DeleteLocalRef(javaFile);
    e->DeleteLocalRef(javaUrl);
    e->DeleteLocalRef(downloads);
}

void JavaSide::callNative(const std::string& className, const std::string& method, const std::vector<int>& arguments) {
    JNIEnv* e = env();
    jclass recorder = findRecorder(e);
    jmethodID call = e->GetStaticMethodID(recorder, "callNative", "(Ljava/lang/String;Ljava/lang/String;[I)V");
    jstring javaClass = e->NewStringUTF(className.c_str());
    jstring javaMethod = e->NewStringUTF(method.c_str());
    jintArray javaArguments = e->NewIntArray(static_cast<jsize>(arguments.size()));
    // The copy converts int to jint, which need not be the same type on every platform. An empty
    // list becomes a zero-length array, which suits a native with signature "()V".
    std::vector<jint> values(arguments.begin(), arguments.end());
    e->SetIntArrayRegion(javaArguments, 0, static_cast<jsize>(values.size()), values.data());
    e->CallStaticVoidMethod(recorder, call, javaClass, javaMethod, javaArguments);
    checkNoException(e, method.c_str());
    e->DeleteLocalRef(javaArguments);
    e->DeleteLocalRef(javaMethod);
    e->DeleteLocalRef(javaClass);
    e->DeleteLocalRef(recorder);
}

void JavaSide::awaitJavaThreads() {
    JNIEnv* e = env();
    jclass recorder = findRecorder(e);
    // Blocks the calling thread. Work that a download's native has queued still waits afterwards,
    // so call runFrame next to see its effect.
    e->CallStaticVoidMethod(recorder, e->GetStaticMethodID(recorder, "awaitThreads", "()V"));
    checkNoException(e, "awaitThreads");
    e->DeleteLocalRef(recorder);
}

void runFrame() { engine::TaskQueue::engineThread().runPending(); }

} // namespace javaside
