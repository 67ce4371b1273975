package com.video.ads;

// The library's callbacks, as the app's Java side declares them.
public final class UnityNative {
    public static native void setUnityNative(int a0);
}
