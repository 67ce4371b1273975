#pragma once

#include <string>

// The download service of a run without a Java side (the Linux host): each
// served URL is answered with a copy of its local file, reported on the next
// frame as the Java service reports; any other URL fails with 404.
void serveDownload(const std::string& url, const std::string& file);
