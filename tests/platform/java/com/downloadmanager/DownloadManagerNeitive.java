package com.downloadmanager;

// The library's callbacks, as the app's Java side declares them.
public final class DownloadManagerNeitive {
    public static native void setDownloadPercent(int a0, int a1);
    public static native void setDownloadComplate(int a0, int a1, int a2);
}
