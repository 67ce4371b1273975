package com.system.action;

// An app whose Java side lacks the version query.
public final class SystemAction {
    public static boolean isSdDevice() { return true; }
}
