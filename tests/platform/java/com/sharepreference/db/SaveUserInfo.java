package com.sharepreference.db;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class SaveUserInfo {
    public static void saveUserInfo(String a0, String a1) {
        JavaRecorder.record("saveUserInfo", a0, a1);
    }
    public static String loadSavedUserInfo(String a0) {
        JavaRecorder.record("loadSavedUserInfo", a0);
        return JavaRecorder.answerText("loadSavedUserInfo", "");
    }
    public static void Synchronized() {
        JavaRecorder.record("Synchronized");
    }
    public static void setFloatForKey(String a0, float a1) {
        JavaRecorder.record("setFloatForKey", a0, a1);
    }
    public static float getFloatForKey(String a0) {
        JavaRecorder.record("getFloatForKey", a0);
        return JavaRecorder.answerFloat("getFloatForKey", 0f);
    }
    public static void setIntegerForKey(String a0, int a1) {
        JavaRecorder.record("setIntegerForKey", a0, a1);
    }
    public static int getIntegerForKey(String a0) {
        JavaRecorder.record("getIntegerForKey", a0);
        return JavaRecorder.answerInt("getIntegerForKey", 0);
    }
}
