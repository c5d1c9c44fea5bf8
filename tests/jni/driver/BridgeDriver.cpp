// Test-only natives of com.strokelander.test.BridgeDriver. The library links the game's shared
// library, so it drives the very bridge (and VM pointer) that the host loaded.
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "HostBridge.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/jni/JniSupport.h"

namespace {

// Copies the array's bytes unchanged, zero bytes and malformed UTF-8 included. GetByteArrayRegion
// fills our own buffer, so there is nothing to release; the array must not be null.
std::string bytesOf(JNIEnv* env, jbyteArray array) {
    const jsize length = env->GetArrayLength(array);
    std::string bytes(static_cast<size_t>(length), '\0');
    env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

// The characters belong to the VM until they are released, so they are copied first. If the VM
// cannot supply them the result is an empty string, and there is nothing to release.
std::string utfOf(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return result;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_strokelander_test_BridgeDriver_libraryKeptTheVM(JNIEnv*,
                                                                                   jclass) {
    return engine::jni::getJavaVM() != nullptr ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_strokelander_test_BridgeDriver_useWindowFrame(JNIEnv*, jclass,
                                                                             jint width,
                                                                             jint height) {
    engine::RenderView* view = engine::RenderView::create(
        "bridge test", engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // FixedWidth keeps the window 320 points wide and lets the height follow the frame: 720 x 1280
    // pixels give 320 x 569, whatever the 480 says.
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
    engine::Director::getInstance()->setOpenGLView(view);
}

JNIEXPORT void JNICALL Java_com_strokelander_test_BridgeDriver_useHostClass(JNIEnv* env, jclass,
                                                                           jstring classPath) {
    // The temporary string dies at the end of this statement, so the pointer is good only during
    // the call.
    overrideHostActivityClassPath(utfOf(env, classPath).c_str());
}

JNIEXPORT void JNICALL Java_com_strokelander_test_BridgeDriver_callEveryBridgeFunction(JNIEnv*,
                                                                                      jclass) {
    // The arguments are fixed here, so whoever checks what the host received must expect these
    // very values in this order.
    setWindowSize(320.0f, 569.0f);
    onSceneEnter(3);
    rankingShowLeaderBoard(1);
    rankingReportScore(12, 1);
    launchWebView(kMakerAppInfoPageUrl);
    launchTwitter(1, 12, "stages");
    reportFlurryWithGameCount(7);
    reportFlurryWithEvent("T_GAME_START");
    showWallAd();
    showInterstitialAdWithCount(7);
    showInterstitialAdEveryTime();
    showExitAd();
}

JNIEXPORT void JNICALL Java_com_strokelander_test_BridgeDriver_reportEventBytes(JNIEnv* env,
                                                                               jclass,
                                                                               jbyteArray text) {
    // Passed as a C string, so the text ends at the first zero byte of the array.
    reportFlurryWithEvent(bytesOf(env, text).c_str());
}

JNIEXPORT jstring JNICALL Java_com_strokelander_test_BridgeDriver_hostStringFromBytes(
    JNIEnv* env, jclass, jbyteArray text) {
    // The whole string is handed over with its length, so bytes after a zero byte are still part
    // of the input.
    return engine::jni::newString(env, bytesOf(env, text));
}

JNIEXPORT void JNICALL Java_com_strokelander_test_BridgeDriver_sceneEnterFromNewThread(
    JNIEnv*, jclass, jint sceneCode) {
    // A JNIEnv belongs to one thread, so the lambda takes only the scene code and the bridge has
    // to find an environment for the new thread itself. The join makes sure that the call is over
    // when this method returns.
    std::thread caller([sceneCode] { onSceneEnter(sceneCode); });
    caller.join();
}

}  // extern "C"
