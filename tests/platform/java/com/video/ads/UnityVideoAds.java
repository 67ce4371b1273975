package com.video.ads;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class UnityVideoAds {
    public static void unityVideoPlay() {
        JavaRecorder.record("unityVideoPlay");
    }
    public static boolean isUnityAvailability() {
        JavaRecorder.record("isUnityAvailability");
        return JavaRecorder.answerBoolean("isUnityAvailability", false);
    }
}
