#pragma once
// Requests to the Android host application (analytics, ads, leaderboard, Twitter, web view), made
// as calls of static methods of the host activity. Each call is written to the trace as
// "host METHOD ARGS" and then made through the engine's native-interface support; with no Java VM
// (the desktop) it is skipped. A host written in native code (the desktop runner) receives the
// requests it can answer through NativeHost as well. No call reports anything back.
#include <string>

// What onSceneEnter tells the host is showing.
namespace SceneCode {
enum : int {
    Game = 0,          // the game scene, entered or back from the pause overlay
    Title = 1,         // the title, entered or shown again after the help or the pause overlay
    Result = 2,
    Help = 3,
    Pause = 4,
    StageSelect = 5,
};
}  // namespace SceneCode

void setWindowSize(float width, float height);
void onSceneEnter(int sceneCode);
void rankingShowLeaderBoard(int leaderboard);
void rankingReportScore(int score, int leaderboard);
void launchWebView(const char* url);
void launchTwitter(int kind, int number, const char* unit);
void reportFlurryWithGameCount(int playCount);
void reportFlurryWithEvent(const char* eventName);
void showWallAd();
void showInterstitialAdWithCount(int playCount);   // host method showOptionalAd
void showInterstitialAdEveryTime();                // host method showOptionalAdRank
void showExitAd();

// Whether the title shows its row of upper icons; the host is not asked.
bool getIsNeedToDisplay();

// Pages shipped with the game's resources are addressed under this origin: the one Android's
// WebViewAssetLoader serves from the application's own assets, and which the desktop runner opens
// from the resource folders. The path after it is the page's resource name.
extern const char* const kShippedPageOrigin;
// The maker's app-information page, opened from the title: kShippedPageOrigin +
// "/appinfo/appinfo_A_ending.html".
extern const char* const kMakerAppInfoPageUrl;

// The requests that a native host can answer where a phone's host would show something. Every call
// still goes to the trace and the Java host first. Ads, analytics, scene codes and score reports
// have nothing to show on a desktop: they stay in the trace.
class NativeHost {
public:
    virtual ~NativeHost() = default;
    virtual void launchWebView(const std::string& url) = 0;
    virtual void launchTwitter(int kind, int number, const std::string& unit) = 0;
    virtual void rankingShowLeaderBoard(int leaderboard) = 0;
    virtual void showExitAd() = 0;
};

// Not owned; nullptr (the default) for none. The host must outlive its installation.
void setNativeHost(NativeHost* host);

// The JNI class path of the host activity ("com/strokelander/game/AppActivity"). The contract test
// replaces it to check that a missing class or method is skipped; an empty path restores the real one.
const char* getHostActivityClassPath();
void overrideHostActivityClassPath(const char* classPath);
