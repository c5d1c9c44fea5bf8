package com.strokelander.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The host side of the game's bridge: the static methods the native library calls and the two
 * natives it exports. On a device this class is the game's activity and hands each request to the
 * service behind it; here it keeps a log of every request, one line per call
 * ("rankingReportScore 12 1"), which is all the library may rely on: that the host was told.
 */
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();

    private AppActivity() {}

    /** The requests received so far, in order. */
    public static synchronized List<String> receivedCalls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clearReceivedCalls() {
        calls.clear();
    }

    private static synchronized void receive(String call) {
        calls.add(call);
    }

    // --- called by the library ------------------------------------------------------------------

    public static void setWindowSize(float width, float height) {
        receive("setWindowSize " + width + " " + height);
    }

    public static void onSceneEnter(int sceneCode) {
        receive("onSceneEnter " + sceneCode);
    }

    public static void rankingShowLeaderBoard(int leaderboard) {
        receive("rankingShowLeaderBoard " + leaderboard);
    }

    public static void rankingReportScore(int score, int leaderboard) {
        receive("rankingReportScore " + score + " " + leaderboard);
    }

    /**
     * Pages shipped with the game come under https://appassets.androidplatform.net (the maker's
     * page: /appinfo/appinfo_A_ending.html): a device's web view serves them from the APK's assets
     * through androidx.webkit.WebViewAssetLoader, /appinfo/ mapped to the assets' data/appinfo/.
     */
    public static void launchWebView(String url) {
        receive("launchWebView " + url);
    }

    public static void launchTwitter(int kind, int number, String unit) {
        receive("launchTwitter " + kind + " " + number + " " + unit);
    }

    public static void reportFlurryWithGameCount(int playCount) {
        receive("reportFlurryWithGameCount " + playCount);
    }

    public static void reportFlurryWithEvent(String eventName) {
        receive("reportFlurryWithEvent " + eventName);
    }

    public static void showWallAd() {
        receive("showWallAd");
    }

    public static void showOptionalAd(int playCount) {
        receive("showOptionalAd " + playCount);
    }

    public static void showOptionalAdRank() {
        receive("showOptionalAdRank");
    }

    public static void showExitAd() {
        receive("showExitAd");
    }

    // --- answered by the library ----------------------------------------------------------------

    /** The game's window width in design points. */
    public static native float windowSizeX();

    /** The game's window height in design points. */
    public static native float windowSizeY();
}
