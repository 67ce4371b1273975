/*
 * Sends each download to a replaceable transport and matches the reports that come back to their
 * request by id. sendRequest() enters the request in the table, the two report methods look it up
 * there, and completion removes it. An unreachable service is turned into a failed completion, so
 * it takes the same path as a real report.
 */
#include "platform/DownloadManager.h"

#include "engine/time/TaskQueue.h"
#include "platform/android/JavaBridge.h"

#include <cstdlib>

namespace {

bool sendToJavaService(const std::string& url, const std::string& path, int id) {
    return downloadFileFromUrl(url.c_str(), path.c_str(), id);
}

} // namespace

DownloadManager* DownloadManager::sharedManager() {
    static DownloadManager* instance = new DownloadManager();
    return instance;
}

DownloadManager::DownloadManager() : transport_(sendToJavaService) {}

void DownloadManager::seedRandomID(long seed) { idStream_.reseed(seed); }

// An empty function brings the Java service back, so transport_ can be called without a check.
void DownloadManager::setTransport(const Transport& transport) {
    transport_ = transport ? transport : Transport(sendToJavaService);
}

int DownloadManager::getRandomID() {
    int id;
    // Draws again while a pending request holds the id; a duplicate would mix up the reports of
    // two downloads.
    do {
        id = static_cast<int>(idStream_.next());
    } while (requests_.contains(id));
    return id;
}

DMRequest* DownloadManager::sendRequest(const std::string& url, const std::string& path,
                                        const DMRequest::CompletionBlock& completion,
                                        const DMRequest::ProgressBlock& progress) {
    DMRequest* request = DMRequest::create();
    request->setURL(url);
    request->setPath(path);
    request->setCompletionBlock(completion);
    request->setProgressBlock(progress);
    const int id = getRandomID();
    request->setID(id);
    // Entered before the transport runs, so that a report made during that call already finds its
    // request.
    requests_.insert(id, request);
    if (!transport_(url, path, id)) {
        // Queued so that the caller has the returned request before its completion runs.
        engine::runOnEngineThread([this, id] { requestDidComplete(id, false, kServiceUnreachable); });
    }
    return request;
}

void DownloadManager::requestDidComplete(int id, bool success, int code) {
    DMRequest* request = requests_.at(id);
    if (request == nullptr) return;
    // The completion may start downloads, which must not reuse this id, so the
    // entry goes only afterwards. A copy runs in case it replaces its own block.
    if (const auto completion = request->getCompletionBlock()) completion(request, success, code);
    requests_.erase(id);
}

void DownloadManager::requestProgressChanged(int id, float percent) {
    DMRequest* request = requests_.at(id);
    if (request == nullptr) return;
    if (const auto progress = request->getProgressBlock()) progress(request, percent);
}
