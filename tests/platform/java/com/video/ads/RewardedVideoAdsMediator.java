package com.video.ads;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class RewardedVideoAdsMediator {
    public static void loadRewardedVideoAd() {
        JavaRecorder.record("loadRewardedVideoAd");
    }
    public static void playRewardVideoAds() {
        JavaRecorder.record("playRewardVideoAds");
    }
    public static boolean isRewardVideoAdsAvailable() {
        JavaRecorder.record("isRewardVideoAdsAvailable");
        return JavaRecorder.answerBoolean("isRewardVideoAdsAvailable", false);
    }
}
