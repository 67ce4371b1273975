package com.video.ads;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class ColoneVideoAds {
    public static void colonePlayVideo() {
        JavaRecorder.record("colonePlayVideo");
    }
    public static boolean isColoneAvailability() {
        JavaRecorder.record("isColoneAvailability");
        return JavaRecorder.answerBoolean("isColoneAvailability", false);
    }
}
