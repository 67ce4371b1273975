package com.google.game.center.activity;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class NativeUtils {
    public static boolean isSignedIn() {
        JavaRecorder.record("isSignedIn");
        return JavaRecorder.answerBoolean("isSignedIn", false);
    }
    public static void gameServicesSignIn() {
        JavaRecorder.record("gameServicesSignIn");
    }
    public static void gameServicesSignOut() {
        JavaRecorder.record("gameServicesSignOut");
    }
    public static void submitScore(String a0, long a1) {
        JavaRecorder.record("submitScore", a0, a1);
    }
    public static void unlockAchievement(String a0) {
        JavaRecorder.record("unlockAchievement", a0);
    }
    public static void incrementAchievement(String a0, int a1) {
        JavaRecorder.record("incrementAchievement", a0, a1);
    }
    public static void showAchievements() {
        JavaRecorder.record("showAchievements");
    }
    public static void showLeaderboards() {
        JavaRecorder.record("showLeaderboards");
    }
    public static void showLeaderboard(String a0) {
        JavaRecorder.record("showLeaderboard", a0);
    }
}
