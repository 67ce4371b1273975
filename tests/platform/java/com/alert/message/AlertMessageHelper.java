package com.alert.message;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class AlertMessageHelper {
    public static void showAlertMessage(String a0, String a1, String a2, String a3, String a4) {
        JavaRecorder.record("showAlertMessage", a0, a1, a2, a3, a4);
    }
}
