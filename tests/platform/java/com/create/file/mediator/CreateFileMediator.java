package com.create.file.mediator;

import fixture.JavaRecorder;
import java.io.File;

// Stand-in of the app's file helper: records each call and really does it,
// so that downloads into a created folder work.
public final class CreateFileMediator {
    public static void createDirectoryAtPath(String path) {
        JavaRecorder.record("createDirectoryAtPath", path);
        new File(path).mkdirs();
    }

    public static boolean isFileExsitsWithPath(String path) {
        JavaRecorder.record("isFileExsitsWithPath", path);
        return new File(path).exists();
    }
}
