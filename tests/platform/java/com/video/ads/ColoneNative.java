package com.video.ads;

// The library's callbacks, as the app's Java side declares them.
public final class ColoneNative {
    public static native void setColoneNative(int a0);
}
