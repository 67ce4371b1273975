package com.google.ads;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class ADSHelper {
    public static void showIntertitialJNI() {
        JavaRecorder.record("showIntertitialJNI");
    }
    public static void showIntertitialSecondaryJNI() {
        JavaRecorder.record("showIntertitialSecondaryJNI");
    }
    public static void setVisibleAdmobJNI(boolean a0, boolean a1) {
        JavaRecorder.record("setVisibleAdmobJNI", a0, a1);
    }
    public static boolean isBanerViewShowed() {
        JavaRecorder.record("isBanerViewShowed");
        return JavaRecorder.answerBoolean("isBanerViewShowed", false);
    }
}
