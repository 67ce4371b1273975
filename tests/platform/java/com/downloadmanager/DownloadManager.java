package com.downloadmanager;

import fixture.JavaRecorder;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.HashMap;
import java.util.Map;

// Stand-in of the app's download service. It really writes the file it is
// asked for, from a local source, on a thread of its own, and only then
// reports through the natives, as the real one does. A URL is served from
// the file the test mapped it to, else read as a local path ("file://" or
// plain); anything else fails with code 404.
public final class DownloadManager {
    private static final Map<String, String> served = new HashMap<>();

    public static synchronized void serve(String url, String file) { served.put(url, file); }

    public static synchronized void clearServed() { served.clear(); }

    private static synchronized Path sourceOf(String url) {
        String file = served.get(url);
        if (file == null) file = url.startsWith("file://") ? url.substring("file://".length()) : url;
        return Paths.get(file);
    }

    public static void downloadFIleFRromUrl(String url, String path, int id) {
        JavaRecorder.record("downloadFIleFRromUrl", url, path, id);
        JavaRecorder.startThread(() -> {
            boolean written;
            try {
                Files.copy(sourceOf(url), Paths.get(path), StandardCopyOption.REPLACE_EXISTING);
                written = true;
            } catch (IOException | InvalidPathException e) {
                written = false;
            }
            if (written) DownloadManagerNeitive.setDownloadPercent(id, 100);
            DownloadManagerNeitive.setDownloadComplate(id, written ? 1 : 0, written ? 200 : 404);
        });
    }
}
