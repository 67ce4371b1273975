package com.event.back.button;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class BackButtonEvent {
    public static void inicializeBackButton(boolean a0, boolean a1, boolean a2) {
        JavaRecorder.record("inicializeBackButton", a0, a1, a2);
    }
}
