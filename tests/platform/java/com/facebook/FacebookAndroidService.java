package com.facebook;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class FacebookAndroidService {
    public static void shareFacebook() {
        JavaRecorder.record("shareFacebook");
    }
    public static void shareOnFacebookWithHashtag(String a0) {
        JavaRecorder.record("shareOnFacebookWithHashtag", a0);
    }
    public static void faceBookInvate() {
        JavaRecorder.record("faceBookInvate");
    }
    public static void achievedLevel(int a0) {
        JavaRecorder.record("achievedLevel", a0);
    }
    public static void completedTutorial() {
        JavaRecorder.record("completedTutorial");
    }
    public static void unlockedAchievement(String a0) {
        JavaRecorder.record("unlockedAchievement", a0);
    }
    public static void logEvent(String a0) {
        JavaRecorder.record("logEvent", a0);
    }
    public static void spendCoins(int a0) {
        JavaRecorder.record("spendCoins", a0);
    }
}
