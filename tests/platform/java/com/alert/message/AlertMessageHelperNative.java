package com.alert.message;

// The library's callbacks, as the app's Java side declares them.
public final class AlertMessageHelperNative {
    public static native void setMessageInfo(int a0);
}
