#pragma once

#include "platform/DownloadManager.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Stands in for the Java download service: records each request and lets the
// test decide whether it was reached and how it ends.
class FakeDownloadService {
public:
    struct Request {
        std::string url;
        std::string path;
        int id;
    };

    FakeDownloadService() {
        DownloadManager::sharedManager()->setTransport([this](const std::string& url, const std::string& path, int id) {
            requests.push_back({url, path, id});
            return reachable;
        });
    }
    ~FakeDownloadService() {
        // Requests left open would keep their owners waiting in later tests.
        for (const Request& request : requests) DownloadManager::sharedManager()->requestDidComplete(request.id, false, 0);
        DownloadManager::sharedManager()->setTransport(nullptr);
    }
    FakeDownloadService(const FakeDownloadService&) = delete;
    FakeDownloadService& operator=(const FakeDownloadService&) = delete;

    // The service writes the file before it reports, as the Java side does.
    // A failed transfer may still leave a partial file behind.
    void complete(const Request& request, bool success, const std::string& content = "") {
        if (!content.empty()) {
            std::filesystem::create_directories(std::filesystem::path(request.path).parent_path());
            std::ofstream(request.path, std::ios::binary) << content;
        }
        DownloadManager::sharedManager()->requestDidComplete(request.id, success, 0);
    }
    const Request& last() const { return requests.back(); }

    std::vector<Request> requests;
    bool reachable = true;
};
