package com.appsflyer;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class AppsFlyerLibService {
    public static void configure() {
        JavaRecorder.record("configure");
    }
    public static void appLunch() {
        JavaRecorder.record("appLunch");
    }
}
