package com.facebook;

// The library's callbacks, as the app's Java side declares them.
public final class FaceBookNative {
    public static native void facebookShareDidComplete(int a0);
    public static native void facebookInviteDidComplete(int a0);
}
