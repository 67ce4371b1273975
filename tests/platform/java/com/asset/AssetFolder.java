package com.asset;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class AssetFolder {
    public static String getContentsOfDirectoryAtPath(String a0) {
        JavaRecorder.record("getContentsOfDirectoryAtPath", a0);
        return JavaRecorder.answerText("getContentsOfDirectoryAtPath", "");
    }
}
