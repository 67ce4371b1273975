package com.video.ads;

// The library's callbacks, as the app's Java side declares them.
public final class VungleNative {
    public static native void setVungleNative(int a0);
}
