#pragma once
// Calls from native code into static methods of the host's Java classes. The Java VM is kept from
// the library's load hook (JNI_OnLoad, defined in JniSupport.cpp); without a VM (the desktop) every
// call is skipped. Nothing is cached between calls: each one looks its class and method up again,
// obtains the calling thread's environment (attaching the thread when needed) and releases every
// local reference it made. A failed lookup, a string that cannot be made or an exception thrown by
// the Java method is cleared and skipped; the caller is never told.
//
// A build without a JDK (ENGINE_HAS_JNI 0: the desktop game alone, as ./play builds it) has no VM
// that could load the library: there every call is skipped at compile time.
#include "engine/jni/JavaTypes.h"

#if !ENGINE_HAS_JNI

namespace engine::jni {

template <class... Args>
void callStaticVoidMethod(const char*, const char*, const char*, Args...) {}

}  // namespace engine::jni

#else

#include <string>
#include <string_view>
#include <vector>

namespace engine::jni {

JavaVM* getJavaVM();     // nullptr when no VM has loaded the library
void setJavaVM(JavaVM* vm);

// The environment of the calling thread, attaching it to the VM when it is not yet attached (it is
// detached again when the thread ends). nullptr without a VM or when attaching fails.
JNIEnv* getEnv();

// A static method found for one call. The class is a local reference owned by the caller.
struct StaticMethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;
};

// Looks the static method up by class path ("com/example/Host"), name and signature. On failure
// any pending Java exception is cleared, nothing is left to release, and false is returned.
bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature);

// A new host string from UTF-8 (any bytes: invalid ones become U+FFFD, NULs are kept).
// nullptr (with the exception cleared) when the VM cannot make it.
jstring newString(JNIEnv* env, std::string_view utf8);

namespace detail {

// The arguments of one call in JNI form, holding the host strings it made until the call is over.
class CallArguments {
public:
    explicit CallArguments(JNIEnv* env) : env_(env) {}
    ~CallArguments();
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    void add(int value);
    void add(float value);
    void add(const char* text);     // nullptr passes a null reference
    bool complete() const { return complete_; }   // false when a host string could not be made
    const jvalue* values() const { return values_.data(); }

private:
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jobject> localRefs_;
    bool complete_ = true;
};

void callStaticVoidMethodA(const StaticMethodInfo& info, const CallArguments& arguments);
void releaseClass(const StaticMethodInfo& info);

}  // namespace detail

// Calls a static void Java method. Numbers are passed as they are (int as I, float as F), text
// (const char*) becomes a new host string.
template <class... Args>
void callStaticVoidMethod(const char* classPath, const char* methodName, const char* signature,
                          Args... args) {
    StaticMethodInfo info;
    if (!getStaticMethodInfo(info, classPath, methodName, signature)) return;
    {
        detail::CallArguments arguments(info.env);
        (arguments.add(args), ...);
        if (arguments.complete()) detail::callStaticVoidMethodA(info, arguments);
    }
    detail::releaseClass(info);
}

}  // namespace engine::jni

#endif  // ENGINE_HAS_JNI
