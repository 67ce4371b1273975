#pragma once

#include <string>
#include <vector>

// Every native the library offers the Java side: where Java declares it and
// the library's function behind it.
struct NativeMethod {
    const char* className;  // slash-separated
    const char* name;
    const char* signature;
    void* function;
};

const std::vector<NativeMethod>& nativeMethods();

// The exported symbol that the JNI naming rule gives the method.
std::string jniSymbolName(const NativeMethod& method);
