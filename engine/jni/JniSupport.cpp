/*
 * Links native threads to the Java VM and carries out the steps of a static Java call. JNI_OnLoad
 * stores the VM pointer, and getEnv turns it into an environment for the calling thread. With
 * that, getStaticMethodInfo finds the class and method, CallArguments converts the values and
 * callStaticVoidMethodA makes the call. Local references are deleted by hand, because a native
 * thread may not return to Java for a long time and would otherwise pile them up.
 */
#include "engine/jni/JniSupport.h"

#include "engine/core/Log.h"
#include "engine/jni/Utf16.h"

namespace engine::jni {
namespace {

constexpr const char* kLogTag = "JniSupport";

JavaVM* g_javaVM = nullptr;

// Detaches the thread at its end when getEnv attached it, as the VM requires of native threads.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread, so its destructor runs on the very thread that has to be detached. Its vm stays
// null on threads that Java attached itself, and those are left alone.
thread_local ThreadAttachment t_attachment;

void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

JavaVM* getJavaVM() { return g_javaVM; }

void setJavaVM(JavaVM* vm) { g_javaVM = vm; }

JNIEnv* getEnv() {
    JavaVM* vm = g_javaVM;
    if (!vm) return nullptr;
    void* env = nullptr;
    // A JNIEnv is valid only on its own thread, so it is asked for on each call and not kept in a
    // global.
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        ENGINE_LOG_ERROR(kLogTag, "GetEnv failed: %d", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        ENGINE_LOG_ERROR(kLogTag, "could not attach the thread to the Java VM");
        return nullptr;
    }
    // Set only after a successful attach: this is what makes the thread detach when it ends. Later
    // calls on the thread get JNI_OK above and do not come here.
    t_attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature) {
    // Reset first, so that every failure path leaves the caller with null fields.
    info = {};
    if (!classPath || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classId = env->FindClass(classPath);
    if (!classId) {
        // FindClass leaves an exception pending when it fails, and few JNI functions may be called
        // until it is cleared.
        clearPendingException(env);
        ENGINE_LOG_DEBUG(kLogTag, "class %s not found", classPath);
        return false;
    }
    jmethodID methodId = env->GetStaticMethodID(classId, methodName, signature);
    if (!methodId) {
        clearPendingException(env);
        env->DeleteLocalRef(classId);
        ENGINE_LOG_DEBUG(kLogTag, "static method %s.%s%s not found", classPath, methodName,
                         signature);
        return false;
    }
    info = {env, classId, methodId};
    return true;
}

jstring newString(JNIEnv* env, std::string_view utf8) {
    const std::u16string utf16 = utf8ToUtf16(utf8);
    // The cast below reads the UTF-16 units as jchar, which needs both types to have the same
    // size.
    static_assert(sizeof(char16_t) == sizeof(jchar));
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                  static_cast<jsize>(utf16.size()));
    if (!text) clearPendingException(env);
    return text;
}

namespace detail {

CallArguments::~CallArguments() {
    // Runs after the call, as the references must live until then. Null strings were never put in
    // this list.
    for (jobject ref : localRefs_) env_->DeleteLocalRef(ref);
}

void CallArguments::add(int value) {
    jvalue v{};
    v.i = value;
    values_.push_back(v);
}

void CallArguments::add(float value) {
    jvalue v{};
    // The jvalue array holds a real float in f; the promotion to double that variadic arguments
    // undergo does not apply here.
    v.f = value;
    values_.push_back(v);
}

void CallArguments::add(const char* text) {
    jvalue v{};
    if (text) {
        jstring string = newString(env_, text);
        if (string) {
            localRefs_.push_back(string);
        } else {
            // The null value is still pushed below, which keeps the positions aligned, but
            // callStaticVoidMethod sees complete() return false and skips the call.
            complete_ = false;
        }
        v.l = string;
    }
    values_.push_back(v);
}

void callStaticVoidMethodA(const StaticMethodInfo& info, const CallArguments& arguments) {
    info.env->CallStaticVoidMethodA(info.classId, info.methodId, arguments.values());
    // A host method that throws must not leave its exception pending: the next JNI call would
    // abort the VM.
    if (info.env->ExceptionCheck()) {
        ENGINE_LOG_WARN(kLogTag, "a host method threw; the exception is dropped");
        info.env->ExceptionClear();
    }
}

void releaseClass(const StaticMethodInfo& info) { info.env->DeleteLocalRef(info.classId); }

}  // namespace detail
}  // namespace engine::jni

// The VM calls this when it loads the library (System.load / System.loadLibrary).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
