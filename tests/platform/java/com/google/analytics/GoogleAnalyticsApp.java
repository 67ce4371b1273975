package com.google.analytics;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class GoogleAnalyticsApp {
    public static void sendEvent(String a0, String a1, String a2, long a3) {
        JavaRecorder.record("sendEvent", a0, a1, a2, a3);
    }
    public static void sendView(String a0) {
        JavaRecorder.record("sendView", a0);
    }
    public static void setDispatchPeriod(int a0) {
        JavaRecorder.record("setDispatchPeriod", a0);
    }
    public static void dispatch() {
        JavaRecorder.record("dispatch");
    }
}
