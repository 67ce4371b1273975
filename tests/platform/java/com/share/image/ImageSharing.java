package com.share.image;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class ImageSharing {
    public static void savePhotoToAlbom(String a0) {
        JavaRecorder.record("savePhotoToAlbom", a0);
    }
    public static void sharePhoto(String a0) {
        JavaRecorder.record("sharePhoto", a0);
    }
}
