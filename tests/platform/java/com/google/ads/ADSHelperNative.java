package com.google.ads;

// The library's callbacks, as the app's Java side declares them.
public final class ADSHelperNative {
    public static native void interstitialDidDismissScreen();
    public static native void interstitialDidFail();
}
