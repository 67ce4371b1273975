package com.sent.option;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class SentOption {
    public static void sendEmail() {
        JavaRecorder.record("sendEmail");
    }
    public static void openUrl(String a0) {
        JavaRecorder.record("openUrl", a0);
    }
}
