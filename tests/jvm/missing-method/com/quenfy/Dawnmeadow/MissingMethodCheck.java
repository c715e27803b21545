package com.quenfy.Dawnmeadow;

import static com.quenfy.Dawnmeadow.TestHooks.*;

// Messages to a Java side that lacks the receiving method are dropped; the process goes on
// and answers still come in.
public class MissingMethodCheck {
    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("dawnmeadow.library"));
        AndroidNDKHelper.nativeInit();
        setUp(System.getProperty("dawnmeadow.data"));

        sendHideAd();
        sendFromNativeThread("{\"calling_method_name\":\"hideAd\"}");
        AndroidNDKHelper.CPPNativeCallHandler(
                "{\"calling_method_name\":\"returnFromAD\",\"calling_method_params\":{\"a\":5}}");
        frames(3);
        check(callbacks().equals("returnFromAD:{\"a\":\"5\"}"), "answers still reach the game", callbacks());
        finish();
    }
}
