package com.android.file.save;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class ZipFileReadSave {
    public static void downloadZipFile(String a0) {
        JavaRecorder.record("downloadZipFile", a0);
    }
}
