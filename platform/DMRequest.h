#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>

// One download handed to the Java download service: where it comes from,
// where it goes, and whom to tell. The id is -1 until the download manager
// assigns one.
class DMRequest : public engine::Ref {
public:
    using CompletionBlock = std::function<void(DMRequest* request, bool success, int code)>;
    // percent runs from 0 to 100.
    using ProgressBlock = std::function<void(DMRequest* request, float percent)>;

    static DMRequest* create();

    void setID(int id) { id_ = id; }
    int getID() const { return id_; }
    void setPath(const std::string& path) { path_ = path; }
    const std::string& getPath() const { return path_; }
    void setURL(const std::string& url) { url_ = url; }
    const std::string& getURL() const { return url_; }
    void setCompletionBlock(const CompletionBlock& block) { completion_ = block; }
    const CompletionBlock& getCompletionBlock() const { return completion_; }
    void setProgressBlock(const ProgressBlock& block) { progress_ = block; }
    const ProgressBlock& getProgressBlock() const { return progress_; }

private:
    DMRequest() = default;

    std::string path_;
    std::string url_;
    CompletionBlock completion_;
    ProgressBlock progress_;
    int id_ = -1;
};
