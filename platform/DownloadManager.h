#pragma once

#include "engine/base/RandomStream.h"
#include "engine/base/RefMap.h"
#include "platform/DMRequest.h"

#include <functional>
#include <string>

// Pairs the Java download service's progress and completion reports with the
// library's requests. A request stays in the table (retained) from
// sendRequest() until its completion has run. Engine thread only: the Java
// side's reports reach it through the engine's task queue.
class DownloadManager {
public:
    // Hands a download to the service; false when the service could not be
    // reached, so no report will ever come for that id.
    using Transport = std::function<bool(const std::string& url, const std::string& path, int id)>;

    // The code a request completes with when the service could not be reached.
    static constexpr int kServiceUnreachable = -1;

    static DownloadManager* sharedManager();

    // The request is autoreleased; the table keeps it alive until completion.
    // Either block may be empty. When the service cannot be reached the
    // request still completes, with failure, on the next frame, so callers
    // waiting for it always continue.
    DMRequest* sendRequest(const std::string& url, const std::string& path,
                           const DMRequest::CompletionBlock& completion, const DMRequest::ProgressBlock& progress);
    // A fresh id that no pending request holds.
    int getRandomID();
    // The completion runs with the request still in the table, so it may read
    // the request and start new downloads; reports for unknown ids are ignored.
    void requestDidComplete(int id, bool success, int code);
    void requestProgressChanged(int id, float percent);

    // Ids come from a stream of their own so downloads never shift the game's
    // random draws; the seed follows the C library's srand48 convention.
    void seedRandomID(long seed);
    // Replaces the Java service, for tests and hosts without one.
    void setTransport(const Transport& transport);

private:
    DownloadManager();

    engine::RefMap<int, DMRequest> requests_;
    Transport transport_;
    engine::RandomStream idStream_;
};
