package com.quenfy.Dawnmeadow;

import static com.quenfy.Dawnmeadow.TestHooks.*;

import java.util.List;

// Loads the JNI library into this JVM, starts the game and checks the bridge both ways.
// This thread plays the engine's thread; a thread of our own plays the Java side's callers.
public class BridgeCheck {
    private static String names(List<AndroidNDKHelper.Message> messages) {
        StringBuilder out = new StringBuilder();
        for (AndroidNDKHelper.Message m : messages) {
            out.append(out.length() == 0 ? "" : " | ").append(m.json);
        }
        return out.toString();
    }

    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("dawnmeadow.library"));
        AndroidNDKHelper.nativeInit();
        setUp(System.getProperty("dawnmeadow.data"));

        // Native to Java, on this thread.
        sendHideAd();
        requestBanner();
        List<AndroidNDKHelper.Message> got = AndroidNDKHelper.takeReceived();
        String expected = "{\"calling_method_name\":\"hideAd\"} | {\"calling_method_name\":\"loadAdMobBanner\","
                + "\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}";
        check(names(got).equals(expected), "hideAd and loadAdMobBanner reach RecieveCppMessage as JSON", names(got));

        // From a native thread the VM does not know: attached, sent through the cached class,
        // detached when the thread ends; text beyond ASCII survives the trip.
        String wide = "{\"calling_method_name\":\"caf\u00e9 \ud83d\ude00\"}";
        sendFromNativeThread(wide);
        got = AndroidNDKHelper.takeReceived();
        check(got.size() == 1 && got.get(0).json.equals(wide), "a native thread's message arrives whole", names(got));
        if (got.size() == 1) {
            Thread t = got.get(0).thread;
            check(t != Thread.currentThread() && !t.isAlive(), "the native thread was attached and detached again",
                    t.getName() + " alive=" + t.isAlive());
        }

        // Java to native, from a Java thread of our own.
        Thread caller = new Thread(() -> {
            AndroidNDKHelper.CPPNativeCallHandler(
                    "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"90\"}}");
            AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\": ");
            AndroidNDKHelper.CPPNativeCallHandler(null);
            AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"noSuchCallback\"}");
            AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"returnFromAD\","
                    + "\"calling_method_params\":{\"a\":5,\"b\":true,\"t\":\"\u00e9\ud83d\ude00\"}}");
        }, "java-side");
        caller.start();
        caller.join();
        check(storedInt("adData") == 0 && callbacks().isEmpty(), "nothing is handled before the engine's next frame",
                storedInt("adData") + " " + callbacks());

        frames(3);
        check(storedInt("adData") == 90, "the banner answer stores adData 90", storedInt("adData"));
        check(storedBool("scaleY"), "the banner answer stores scaleY true", storedBool("scaleY"));
        got = AndroidNDKHelper.takeReceived();
        check(names(got).equals("{\"calling_method_name\":\"hideAd\"}"), "the banner answer sends hideAd back",
                names(got));
        check(callbacks().equals("returnFromAD:{\"a\":\"5\",\"b\":\"1\",\"t\":\"\u00e9\ud83d\ude00\"}"),
                "only returnFromAD's callback ran, with its parameters as strings", callbacks());

        finish();
    }
}
