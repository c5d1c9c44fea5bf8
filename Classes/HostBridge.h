#pragma once
// Requests to the Android host application (analytics, ads, leaderboard, Twitter, web view), made
// as calls of static methods of the host activity. Each call is written to the trace as
// "host METHOD ARGS" and then made through the engine's native-interface support; with no Java VM
// (the desktop) it is skipped. No call reports anything back.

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

// The maker's app-information page, opened from the title.
extern const char* const kMakerAppInfoPageUrl;

// The JNI class path of the host activity ("com/strokelander/game/AppActivity"). The contract test
// replaces it to check that a missing class or method is skipped; an empty path restores the real one.
const char* getHostActivityClassPath();
void overrideHostActivityClassPath(const char* classPath);
