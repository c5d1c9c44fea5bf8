package com.strokelander.test;

import com.strokelander.game.AppActivity;
import java.nio.charset.StandardCharsets;
import java.util.List;

/**
 * Proves the contract between the game library and its Android host on a real JVM: the library
 * is loaded as Android loads it, every bridge function reaches its static method with its
 * arguments, a missing class or method is skipped silently, and the host can ask for the window
 * size through the two natives.
 *
 * Arguments: the game library (libstrokelander.so), then the test driver library.
 */
public final class BridgeContractTest {
    private static int failures = 0;

    private BridgeContractTest() {}

    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: BridgeContractTest <libstrokelander.so> <driver.so>");
            System.exit(2);
        }
        System.load(args[0]);
        System.load(args[1]);

        check("JNI_OnLoad kept the VM", BridgeDriver.libraryKeptTheVM());
        nativesAnswerTheWindowSize();
        everyBridgeFunctionReachesItsHostMethod();
        textIsConvertedNotPassedRaw();
        hostStringsKeepEveryCharacter();
        aNativeThreadIsAttachedForItsCall();
        missingMethodsAndClassesAreSkipped();

        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("bridge contract: all checks passed");
    }

    private static void nativesAnswerTheWindowSize() {
        BridgeDriver.useWindowFrame(720, 1280);
        checkEqual("windowSizeX", 320.0f, AppActivity.windowSizeX());
        checkEqual("windowSizeY", 569.0f, AppActivity.windowSizeY());
        BridgeDriver.useWindowFrame(1080, 1920);
        checkEqual("windowSizeY after a new frame", 569.0f, AppActivity.windowSizeY());
    }

    private static void everyBridgeFunctionReachesItsHostMethod() {
        AppActivity.clearReceivedCalls();
        BridgeDriver.callEveryBridgeFunction();
        checkEqual("calls received by the host", List.of(
                "setWindowSize 320.0 569.0",
                "onSceneEnter 3",
                "rankingShowLeaderBoard 1",
                "rankingReportScore 12 1",
                "launchWebView https://appassets.androidplatform.net/appinfo/appinfo_A_ending.html",
                "launchTwitter 1 12 stages",
                "reportFlurryWithGameCount 7",
                "reportFlurryWithEvent T_GAME_START",
                "showWallAd",
                "showOptionalAd 7",
                "showOptionalAdRank",
                "showExitAd"), AppActivity.receivedCalls());
    }

    private static void textIsConvertedNotPassedRaw() {
        AppActivity.clearReceivedCalls();
        // Japanese text, a character outside the basic plane (4 bytes in UTF-8, which modified
        // UTF-8 does not allow) and bytes that are no UTF-8 at all.
        BridgeDriver.reportEventBytes("ステージ".getBytes(StandardCharsets.UTF_8));
        BridgeDriver.reportEventBytes("go \uD83D\uDE00".getBytes(StandardCharsets.UTF_8));
        BridgeDriver.reportEventBytes(new byte[] {'a', (byte) 0xFF, (byte) 0xC0, (byte) 0xAF, 'b'});
        BridgeDriver.reportEventBytes(new byte[] {'x', (byte) 0xE3, (byte) 0x82});   // cut short
        checkEqual("converted event names", List.of(
                "reportFlurryWithEvent ステージ",
                "reportFlurryWithEvent go \uD83D\uDE00",
                "reportFlurryWithEvent a\uFFFD\uFFFD\uFFFDb",
                "reportFlurryWithEvent x\uFFFD\uFFFD"), AppActivity.receivedCalls());
    }

    private static void hostStringsKeepEveryCharacter() {
        checkEqual("embedded NUL", "a\u0000b",
                BridgeDriver.hostStringFromBytes(new byte[] {'a', 0, 'b'}));
        checkEqual("empty text", "", BridgeDriver.hostStringFromBytes(new byte[0]));
        checkEqual("encoded surrogate", "\uFFFD\uFFFD\uFFFD",
                BridgeDriver.hostStringFromBytes(new byte[] {(byte) 0xED, (byte) 0xA0, (byte) 0x80}));
    }

    private static void aNativeThreadIsAttachedForItsCall() {
        AppActivity.clearReceivedCalls();
        BridgeDriver.sceneEnterFromNewThread(5);
        BridgeDriver.sceneEnterFromNewThread(2);
        checkEqual("calls from native threads", List.of("onSceneEnter 5", "onSceneEnter 2"),
                AppActivity.receivedCalls());
    }

    private static void missingMethodsAndClassesAreSkipped() {
        AppActivity.clearReceivedCalls();
        BridgeDriver.useHostClass("com/strokelander/test/PartialHost");
        BridgeDriver.callEveryBridgeFunction();   // must not throw
        checkEqual("calls received by a partial host",
                List.of("onSceneEnter 3", "showWallAd", "showExitAd"), PartialHost.calls);

        BridgeDriver.useHostClass("com/strokelander/test/NoSuchHost");
        BridgeDriver.callEveryBridgeFunction();   // must not throw either

        BridgeDriver.useHostClass("");
        check("the real host heard none of it", AppActivity.receivedCalls().isEmpty());
        BridgeDriver.callEveryBridgeFunction();
        checkEqual("the real host is called again", 12, AppActivity.receivedCalls().size());
    }

    private static void check(String what, boolean ok) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    private static void checkEqual(String what, Object expected, Object actual) {
        if (!expected.equals(actual)) {
            failures++;
            System.err.println("FAILED: " + what + "\n  expected: " + expected + "\n  actual:   " + actual);
        }
    }
}
