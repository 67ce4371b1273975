#include "engine/storage/StoreRecovery.h"

#include "engine/data/PropertyList.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace engine {

namespace {

// The store writes each top-level entry as a key line and a value line that
// begin with one tab; a value line is where an entry is complete.
constexpr std::string_view kValueLineStart = "\t<";
constexpr std::string_view kKeyLineStart = "\t<key>";
constexpr std::string_view kDocumentEnd = "</plist>";
constexpr std::string_view kClosing = "</dict>\n</plist>\n";
// A cut leaves at most the one entry it went through incomplete; a document
// whose last few entries do not close is damaged in some other way.
constexpr int kCutsTried = 4;
constexpr int kMostCopies = 1000;

bool endsWholly(std::string_view document) {
    while (!document.empty() && (document.back() == '\n' || document.back() == '\r' || document.back() == ' ' ||
                                 document.back() == '\t')) {
        document.remove_suffix(1);
    }
    return document.size() >= kDocumentEnd.size() &&
           document.substr(document.size() - kDocumentEnd.size()) == kDocumentEnd;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

} // namespace

ValueMap completeEntriesBeforeCut(std::string_view document) {
    ValueMap kept;
    if (endsWholly(document)) return kept;
    // Every line end after a value line is a place where the document may be
    // closed; the last one that then parses holds every complete entry.
    int tried = 0;
    std::size_t lineEnd = document.rfind('\n');
    while (lineEnd != std::string_view::npos && tried < kCutsTried) {
        const std::size_t previousEnd = lineEnd == 0 ? std::string_view::npos : document.rfind('\n', lineEnd - 1);
        const std::size_t lineStart = previousEnd == std::string_view::npos ? 0 : previousEnd + 1;
        const std::string_view line = document.substr(lineStart, lineEnd - lineStart);
        if (line.substr(0, kValueLineStart.size()) == kValueLineStart &&
            line.substr(0, kKeyLineStart.size()) != kKeyLineStart) {
            ++tried;
            std::string closed(document.substr(0, lineEnd + 1));
            closed += kClosing;
            if (plist::parse(closed, kept)) return kept;
        }
        lineEnd = previousEnd;
    }
    return {};
}

std::string setAsideAsCorrupt(const std::string& path) {
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        const std::string name = path + ".corrupt" + (copy == 1 ? "" : "." + std::to_string(copy));
        if (exists(name)) continue;
        return std::rename(path.c_str(), name.c_str()) == 0 ? name : "";
    }
    return "";
}

} // namespace engine
