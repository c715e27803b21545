package com.quenfy.Dawnmeadow;

// A Java side without "RecieveCppMessage": what the native side sends has nowhere to go.
public class AndroidNDKHelper {
    public static native void nativeInit();

    public static native void CPPNativeCallHandler(String json);
}
