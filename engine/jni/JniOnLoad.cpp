#include "engine/jni/JniHelper.h"

// The Java side loads the library once; that is the only moment the VM is
// handed over.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
