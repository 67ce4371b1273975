package com.localization;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class Localization {
    public static String getLevelPath() {
        JavaRecorder.record("getLevelPath");
        return JavaRecorder.answerText("getLevelPath", "");
    }
    public static String getStringResourceByName(String a0) {
        JavaRecorder.record("getStringResourceByName", a0);
        return JavaRecorder.answerText("getStringResourceByName", "");
    }
    public static String getpackageName() {
        JavaRecorder.record("getpackageName");
        return JavaRecorder.answerText("getpackageName", "");
    }
    public static String getLocalizedString(byte[] a0) {
        JavaRecorder.record("getLocalizedString", new String(a0, java.nio.charset.StandardCharsets.UTF_8));
        return JavaRecorder.answerText("getLocalizedString", "");
    }
}
