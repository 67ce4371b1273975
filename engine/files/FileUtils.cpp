/*
 * Turns file names into full paths by trying an ordered list of folders, then reads the file or
 * parses it as a property list. The folders are worked out again whenever the root or the search
 * entries change. A relative name that is found is remembered until the folders change or a write,
 * removal, rename or explicit purge clears the memory. One mutex guards this state, while file
 * contents are read and written outside it. Writes take the path as given and do not consult the
 * search folders.
 */
#include "engine/files/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/data/FileBytes.h"
#include "engine/data/PropertyList.h"
#include "engine/files/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// An empty folder stays empty, since adding a slash would turn it into the file system root.
std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool statIs(const std::string& path, bool wantFolder) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as a file.
    if (::stat(path.c_str(), &info) != 0) return false;
    return wantFolder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

bool makeFolders(const std::string& path) {
    if (path.empty()) return false;
    // Creates parents before children: "/a/b" makes "/a", then "/a/b". The search starts at index
    // 1 so that the leading slash of an absolute path does not give an empty prefix.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST is also what mkdir reports when a plain file has the name, so the end result is
    // checked to be a folder.
    return statIs(path, true);
}

// Several readers ask for the same file: its fault is said once a process.
void reportOnce(const std::string& line) {
    static std::mutex mutex;
    static std::set<std::string> said;
    {
        std::lock_guard lock(mutex);
        if (!said.insert(line).second) return;
    }
    // Logged after the lock is released, so a slow log call does not hold up other reporters.
    log("%s", line.c_str());
}

// The property list's root of that kind; an "ERROR:" line names the file
// and what was wrong when it cannot be used.
template <class Root>
bool readPropertyList(const FileUtils& files, const std::string& name, Root& root, const char* rootKind) {
    // Cleared first, so a missing, unreadable or empty file leaves an empty root and not the
    // caller's old values.
    root.clear();
    const std::string path = files.fullPathForFilename(name);
    std::string bytes;
    if (path.empty()) {
        reportOnce("ERROR: property list \"" + name + "\" not found");
    } else if (!readFileBytes(path, bytes)) {
        reportOnce("ERROR: property list \"" + path + "\" cannot be read: " + std::strerror(errno));
    } else if (bytes.empty()) {
        reportOnce("ERROR: property list \"" + path + "\" is empty");
    } else if (!plist::parse(bytes, root)) {
        reportOnce("ERROR: property list \"" + path + "\" is damaged: no " + rootKind + " could be read from it");
    } else {
        return true;
    }
    return false;
}

std::string currentFolder() {
    std::string folder(4096, '\0');
    if (!::getcwd(folder.data(), folder.size())) return "./";
    // getcwd ends the path with a zero byte inside the larger buffer; cutting there drops the
    // padding, which would otherwise end up in the middle of joined paths.
    folder.resize(folder.find('\0'));
    return withTrailingSlash(folder);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    // The local static is initialised once even when threads race here, and since it is only a
    // pointer, the object is not destroyed with the statics at exit.
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setDefaultResourceRootPath(const std::string& folder) {
    std::lock_guard lock(mutex_);
    root_ = withTrailingSlash(folder);
    resolveSearchFolders();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    // Entries are kept as given, so relative ones can be resolved again when the root changes.
    searchEntries_ = paths;
    resolveSearchFolders();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(mutex_);
    searchEntries_.insert(front ? searchEntries_.begin() : searchEntries_.end(), path);
    resolveSearchFolders();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    // These are the resolved folders with the root included, not the entries passed in.
    return searchFolders_;
}

// The caller must hold mutex_. With root "/r/" and entries "a", "/b" and "a/", the result is
// "/r/a/", "/b/", "/r/": the third entry resolves to the same folder as the first and is dropped.
void FileUtils::resolveSearchFolders() {
    searchFolders_.clear();
    const auto addOnce = [this](std::string folder) {
        if (std::find(searchFolders_.begin(), searchFolders_.end(), folder) == searchFolders_.end()) {
            searchFolders_.push_back(std::move(folder));
        }
    };
    for (const std::string& entry : searchEntries_) {
        addOnce(withTrailingSlash(isAbsolutePath(entry) ? entry : root_ + entry));
    }
    // The root comes last, so a file in a search folder wins over one of the same name in the
    // root, unless an entry already named the root earlier.
    addOnce(root_);
    // A remembered path may no longer be the first match in the new order.
    foundPaths_.clear();
}

// The first folder that holds the name wins. The caller must hold mutex_, and found may be null
// when only the answer matters.
bool FileUtils::anyFolderHolds(const std::string& name, bool wantFolder, std::string* found) const {
    for (const std::string& folder : searchFolders_) {
        std::string candidate = folder + name;
        if (statIs(candidate, wantFolder)) {
            if (found) *found = std::move(candidate);
            return true;
        }
    }
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) return statIs(name, false) ? name : std::string();
    std::lock_guard lock(mutex_);
    // A remembered path is returned without looking at the disk again, so changes made by other
    // means need purgeCachedEntries().
    if (auto it = foundPaths_.find(name); it != foundPaths_.end()) return it->second;
    std::string found;
    // Misses are not remembered, so a file that appears later is found by the next call.
    if (!anyFolderHolds(name, false, &found)) return {};
    foundPaths_.emplace(name, found);
    return found;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard lock(mutex_);
    foundPaths_.clear();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return statIs(path, true);
    std::lock_guard lock(mutex_);
    return anyFolderHolds(path, true, nullptr);
}

long FileUtils::getFileSize(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    struct stat info {};
    // -1 tells a missing file from an empty one, whose size is 0.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<long>(info.st_size);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string bytes;
    const std::string path = fullPathForFilename(name);
    if (!path.empty()) readFileBytes(path, bytes);
    // A missing file and an empty one both give an empty string; isFileExist() tells them apart.
    return bytes;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string bytes = getStringFromFile(name);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    ValueMap map;
    // The success flag is dropped here; callers that must tell a failed read from an empty
    // dictionary use readValueMapFromFile().
    readValueMapFromFile(name, map);
    return map;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    ValueVector vector;
    readPropertyList(*this, name, vector, "array");
    return vector;
}

bool FileUtils::readValueMapFromFile(const std::string& name, ValueMap& map) const {
    return readPropertyList(*this, name, map, "dictionary");
}

ValueMap FileUtils::getValueMapFromData(const char* data, std::size_t size) const {
    ValueMap map;
    // Null data gives an empty map, and a parse failure is not reported to the caller.
    if (data) plist::parse(std::string_view(data, size), map);
    return map;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) {
    return writeStringToFile(plist::write(map), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) {
    return writeStringToFile(plist::write(vector), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    // A new file may shadow one found earlier in a later search folder.
    purgeCachedEntries();
    return writeFileAtomically(fullPath, text);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& bytes, const std::string& fullPath) {
    purgeCachedEntries();
    return writeFileAtomically(
        fullPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool FileUtils::removeFile(const std::string& fullPath) {
    // Without this, lookups would go on returning the path of the removed file.
    purgeCachedEntries();
    return !fullPath.empty() && ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) {
    purgeCachedEntries();
    // rename replaces an existing target file, and fails when the two paths are on different file
    // systems.
    return !oldFullPath.empty() && !newFullPath.empty() &&
           std::rename(oldFullPath.c_str(), newFullPath.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) { return makeFolders(path); }

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    const std::string path = writablePath_.empty() ? currentFolder() + "writable/" : writablePath_;
    // The folder is made on first use. A failure leaves the flag false, so the next call tries
    // again, but the path is returned either way.
    if (!writableReady_) writableReady_ = makeFolders(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& folder) {
    std::lock_guard lock(mutex_);
    writablePath_ = withTrailingSlash(folder);
    // Makes the next getWritablePath() create the new folder; an empty one brings back the default
    // under the current folder.
    writableReady_ = false;
}

} // namespace engine
