/*
 * Answers downloads from a table of local files, which the transport looks up by URL when a
 * request comes in.
 */
#include "app/flow/ServedDownloads.h"

#include "engine/time/TaskQueue.h"
#include "platform/DownloadManager.h"

#include <filesystem>
#include <map>

namespace {

std::map<std::string, std::string>& servedFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

bool answer(const std::string& url, const std::string& path, int id) {
    auto file = servedFiles().find(url);
    std::error_code error;
    // An unknown URL skips the copy; a failed copy sets the error code instead of throwing, and
    // both end as 404.
    const bool copied =
        file != servedFiles().end() &&
        std::filesystem::copy_file(file->second, path, std::filesystem::copy_options::overwrite_existing, error);
    engine::TaskQueue::engineThread().runOnEngineThread(
        [id, copied] { DownloadManager::sharedManager()->requestDidComplete(id, copied, copied ? 200 : 404); });
    // True even for a 404: that failure arrives through the queued completion.
    return true;
}

} // namespace

void serveDownload(const std::string& url, const std::string& file) {
    // Serving a URL again replaces its file.
    servedFiles()[url] = file;
    DownloadManager::sharedManager()->setTransport(answer);
}
