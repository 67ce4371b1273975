package com.video.ads;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class VungleVideoAds {
    public static void vunglePlayVideo() {
        JavaRecorder.record("vunglePlayVideo");
    }
    public static boolean isVungleAvailability() {
        JavaRecorder.record("isVungleAvailability");
        return JavaRecorder.answerBoolean("isVungleAvailability", false);
    }
}
