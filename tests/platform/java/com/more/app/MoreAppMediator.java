package com.more.app;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class MoreAppMediator {
    public static void showMoreAppUsingBackButton() {
        JavaRecorder.record("showMoreAppUsingBackButton");
    }
}
