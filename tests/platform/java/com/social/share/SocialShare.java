package com.social.share;

import fixture.JavaRecorder;

// Stand-in of the app's Java service: records each call and answers what the test set.
public final class SocialShare {
    public static void shareGooglePlus() {
        JavaRecorder.record("shareGooglePlus");
    }
}
