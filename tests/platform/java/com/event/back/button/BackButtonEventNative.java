package com.event.back.button;

// The library's callbacks, as the app's Java side declares them.
public final class BackButtonEventNative {
    public static native void didPressBackBattonNative();
}
