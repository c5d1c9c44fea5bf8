package com.strokelander.test;

/** Natives of the test driver library: they call the game's bridge the way its screens do. */
final class BridgeDriver {
    private BridgeDriver() {}

    /** Whether the game library kept the VM when it was loaded. */
    static native boolean libraryKeptTheVM();

    /** Sets up the engine's view for a frame of that many pixels, 320 design points wide. */
    static native void useWindowFrame(int widthInPixels, int heightInPixels);

    /** The class the bridge calls from now on; "" for the real host activity. */
    static native void useHostClass(String classPath);

    /** Calls each of the twelve bridge functions once, with the arguments in BridgeContractTest. */
    static native void callEveryBridgeFunction();

    /** reportFlurryWithEvent with the given bytes as its C string. */
    static native void reportEventBytes(byte[] text);

    /** A host string made by the engine's support from the given bytes (NULs included). */
    static native String hostStringFromBytes(byte[] text);

    /** onSceneEnter from a native thread that the VM has never seen. */
    static native void sceneEnterFromNewThread(int sceneCode);
}
