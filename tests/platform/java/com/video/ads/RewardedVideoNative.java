package com.video.ads;

// The library's callbacks, as the app's Java side declares them.
public final class RewardedVideoNative {
    public static native void setRewardVideoNative(int a0);
}
