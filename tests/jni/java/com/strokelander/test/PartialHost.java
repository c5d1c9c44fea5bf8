package com.strokelander.test;

import java.util.ArrayList;
import java.util.List;

/**
 * A host class that lacks most bridge methods, has one with the wrong signature and one that
 * throws: the bridge must skip what it cannot find and survive what the host does.
 */
final class PartialHost {
    static final List<String> calls = new ArrayList<>();

    private PartialHost() {}

    public static void onSceneEnter(int sceneCode) {
        calls.add("onSceneEnter " + sceneCode);
    }

    /** The real method takes a String. */
    public static void launchWebView(int wrong) {
        calls.add("launchWebView(int) " + wrong);
    }

    public static void showWallAd() {
        calls.add("showWallAd");
        throw new IllegalStateException("the ad service is down");
    }

    public static void showExitAd() {
        calls.add("showExitAd");
    }
}
