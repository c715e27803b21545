package com.quenfy.Dawnmeadow;

import java.util.ArrayList;
import java.util.List;

// The Java end of the bridge as the app has it, with a recorder in place of the ads.
public class AndroidNDKHelper {
    public static final class Message {
        public final String json;
        public final Thread thread;

        Message(String json, Thread thread) {
            this.json = json;
            this.thread = thread;
        }
    }

    private static final List<Message> received = new ArrayList<>();

    public static native void nativeInit();

    public static native void CPPNativeCallHandler(String json);

    // Called by the native side, on whatever thread it sends from.
    public static void RecieveCppMessage(String json) {
        synchronized (received) {
            received.add(new Message(json, Thread.currentThread()));
        }
    }

    public static List<Message> takeReceived() {
        synchronized (received) {
            List<Message> out = new ArrayList<>(received);
            received.clear();
            return out;
        }
    }
}
