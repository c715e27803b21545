package com.quenfy.Dawnmeadow;

// The test copy of the library's hooks (JvmTestHooks.cpp): a screen with a banner layer, the
// engine's frames and the settings store, driven from the JVM.
final class TestHooks {
    static native void setUp(String dataDir);
    static native void sendHideAd();
    static native void requestBanner();
    static native void sendFromNativeThread(String json);
    static native void frames(int count);
    static native int storedInt(String key);
    static native boolean storedBool(String key);
    static native String callbacks();

    private static int failures = 0;

    static void check(boolean ok, String what, Object got) {
        System.out.println((ok ? "ok:   " : "FAIL: ") + what + (ok ? "" : " (got " + got + ")"));
        if (!ok) {
            failures++;
        }
    }

    static void finish() {
        System.out.println(failures == 0 ? "all checks passed" : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
