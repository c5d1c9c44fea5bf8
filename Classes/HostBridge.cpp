/*
 * Turns plain function calls into calls of the host activity's static Java methods. Each request
 * names its Java method and type signature and goes through callHost, which traces it and then
 * makes the call. Four requests are then handed to the native host as well, if one is installed.
 * The functions at the end work the other way round: Java calls them to learn the window size.
 */
#include "HostBridge.h"

#include <cstdio>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/jni/JniSupport.h"

// A macro, because adjacent string literals are joined at compile time. Both addresses are
// therefore ready before any start-up code runs.
#define SHIPPED_PAGE_ORIGIN "https://appassets.androidplatform.net"
const char* const kShippedPageOrigin = SHIPPED_PAGE_ORIGIN;
const char* const kMakerAppInfoPageUrl = SHIPPED_PAGE_ORIGIN "/appinfo/appinfo_A_ending.html";
#undef SHIPPED_PAGE_ORIGIN

namespace {

// The host activity. The natives at the end of this file carry the same path in their names.
constexpr const char* kHostActivityClassPath = "com/strokelander/game/AppActivity";

NativeHost* g_nativeHost = nullptr;

// A local static is built on first use, so the path can be read or replaced even while other
// globals are still being initialised.
std::string& classPathOverride() {
    static std::string path;
    return path;
}

std::string traceArgument(int value) { return std::to_string(value); }

std::string traceArgument(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// A null text is traced like an empty one, so the line keeps its place for the argument.
std::string traceArgument(const char* text) { return engine::trace::quoted(text ? text : ""); }

// The signature must agree with the argument types, as the compiler can't check it:
// (IILjava/lang/String;)V stands for two ints and a string, returning nothing. The trace line is
// built only when something listens. Arguments are appended left to right, each after a space, so
// a score of 1200 for leaderboard 1 gives "host rankingReportScore 1200 1".
template <class... Args>
void callHost(const char* method, const char* signature, Args... args) {
    if (engine::trace::hasSink()) {
        std::string line = std::string("host ") + method;
        ((line += ' ', line += traceArgument(args)), ...);
        engine::trace::emit(line);
    }
    // The class path is asked for on each call, so an override takes effect from the next request.
    engine::jni::callStaticVoidMethod(getHostActivityClassPath(), method, signature, args...);
}

}  // namespace

// An overridden path points into the stored string, so the pointer must not be kept across another
// override.
const char* getHostActivityClassPath() {
    const std::string& path = classPathOverride();
    return path.empty() ? kHostActivityClassPath : path.c_str();
}

void setNativeHost(NativeHost* host) { g_nativeHost = host; }

// Null counts as the empty path.
void overrideHostActivityClassPath(const char* classPath) {
    classPathOverride() = classPath ? classPath : "";
}

void setWindowSize(float width, float height) {
    callHost("setWindowSize", "(FF)V", width, height);
}

void onSceneEnter(int sceneCode) { callHost("onSceneEnter", "(I)V", sceneCode); }

void rankingShowLeaderBoard(int leaderboard) {
    callHost("rankingShowLeaderBoard", "(I)V", leaderboard);
    if (g_nativeHost) g_nativeHost->rankingShowLeaderBoard(leaderboard);
}

void rankingReportScore(int score, int leaderboard) {
    callHost("rankingReportScore", "(II)V", score, leaderboard);
}

void launchWebView(const char* url) {
    callHost("launchWebView", "(Ljava/lang/String;)V", url);
    // A std::string can't be built from a null pointer, so the native host receives an empty text
    // instead.
    if (g_nativeHost) g_nativeHost->launchWebView(url ? url : "");
}

void launchTwitter(int kind, int number, const char* unit) {
    callHost("launchTwitter", "(IILjava/lang/String;)V", kind, number, unit);
    if (g_nativeHost) g_nativeHost->launchTwitter(kind, number, unit ? unit : "");
}

void reportFlurryWithGameCount(int playCount) {
    callHost("reportFlurryWithGameCount", "(I)V", playCount);
}

void reportFlurryWithEvent(const char* eventName) {
    callHost("reportFlurryWithEvent", "(Ljava/lang/String;)V", eventName);
}

void showWallAd() { callHost("showWallAd", "()V"); }

void showInterstitialAdWithCount(int playCount) {
    callHost("showOptionalAd", "(I)V", playCount);
}

void showInterstitialAdEveryTime() { callHost("showOptionalAdRank", "()V"); }

void showExitAd() {
    callHost("showExitAd", "()V");
    if (g_nativeHost) g_nativeHost->showExitAd();
}

bool getIsNeedToDisplay() { return true; }

// --- natives the host calls ----------------------------------------------------------------------
// Only a build with the JDK's headers can be loaded by a Java host.
#if ENGINE_HAS_JNI

namespace {

// Each native logs its call, then the side of the window it answers with.
float answerWindowSide(const char* native, float side) {
    engine::logPrint(engine::LogPriority::Debug, "NativeInterface", "%s", native);
    engine::logPrint(engine::LogPriority::Debug, "NativeInterface", "%s %f", native,
                     static_cast<double>(side));
    return side;
}

}  // namespace

// Java finds this function by its name, which spells out the package, class and method. Renaming
// any of them on the Java side means renaming it here too. The answer is in the director's units,
// the ones the screens are laid out in.
extern "C" JNIEXPORT jfloat JNICALL Java_com_strokelander_game_AppActivity_windowSizeX(JNIEnv*,
                                                                                      jclass) {
    return answerWindowSide("windowSizeX", engine::Director::getInstance()->getWinSize().width);
}

extern "C" JNIEXPORT jfloat JNICALL Java_com_strokelander_game_AppActivity_windowSizeY(JNIEnv*,
                                                                                      jclass) {
    return answerWindowSide("windowSizeY", engine::Director::getInstance()->getWinSize().height);
}

#endif  // ENGINE_HAS_JNI
