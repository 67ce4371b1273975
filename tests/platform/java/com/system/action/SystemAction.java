package com.system.action;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class SystemAction {
    public static int getAppVersion() {
        JavaRecorder.record("getAppVersion");
        return JavaRecorder.answerInt("getAppVersion", 0);
    }
    public static boolean isSdDevice() {
        JavaRecorder.record("isSdDevice");
        return JavaRecorder.answerBoolean("isSdDevice", false);
    }
    public static void vibration() {
        JavaRecorder.record("vibration");
    }
    public static void startVibration() {
        JavaRecorder.record("startVibration");
    }
    public static void stopVibration() {
        JavaRecorder.record("stopVibration");
    }
}
