#pragma once

#include "engine/data/Value.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Where the game's files are: the packaged resources (a root folder and search
// paths below it) and the writable folder. Lookups and reads are safe from any
// thread (the texture loader's worker uses them); changing the paths belongs
// to the engine thread at start-up.
class FileUtils {
public:
    // The one instance, made on first use and kept for the process.
    static FileUtils* getInstance();

    // The packaged resources' folder, searched after every search path; ""
    // (the default) is the current directory. Stored with a trailing slash.
    void setDefaultResourceRootPath(const std::string& folder);
    // The root as set, with its trailing slash.
    std::string getDefaultResourceRootPath() const;

    // Folders searched in order for a relative name. Relative entries are
    // below the resource root, absolute ones stand as they are; the root is
    // always searched last. Changing them forgets earlier lookups.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Adds one folder at the end (before the root) or, with `front`, first.
    void addSearchPath(const std::string& path, bool front = false);
    // The folders as searched, full and with a trailing slash, the root last.
    std::vector<std::string> getSearchPaths() const;

    // The full path of the first regular file of that name in the search
    // folders; an absolute name is returned as it is when the file exists.
    // "" when there is none. Found paths are remembered.
    std::string fullPathForFilename(const std::string& name) const;
    // Forgets remembered lookups (after files were added behind our back).
    void purgeCachedEntries();

    // Whether fullPathForFilename finds the file.
    bool isFileExist(const std::string& name) const;
    // Whether the folder exists: an absolute path as it is, a relative one in
    // the search folders.
    bool isDirectoryExist(const std::string& path) const;
    // Whether the path starts at the filesystem root.
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }
    // Size in bytes of the file that fullPathForFilename finds; -1 when none.
    long getFileSize(const std::string& name) const;

    // Whole-file reads of what fullPathForFilename finds; empty when missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    // The property list read into values; empty, after an "ERROR:" line
    // naming the file and what was wrong (once a process for each fault),
    // when it is missing, unreadable, damaged or its root is of the other
    // kind. An optional file is looked
    // for (isFileExist) first.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    // The same read, false when the file could not be used (its "ERROR:"
    // line is written), for readers that tell an unusable file from an
    // empty dictionary.
    bool readValueMapFromFile(const std::string& name, ValueMap& map) const;
    // The property list in memory; empty when it is not one (or `data` is null).
    ValueMap getValueMapFromData(const char* data, std::size_t size) const;

    // Writes replace the file at `fullPath` atomically (temporary file in the
    // same folder, then rename): readers never see a half-written file. The
    // folder must exist. False on failure, with the previous file intact.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath);
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath);
    bool writeStringToFile(const std::string& text, const std::string& fullPath);
    bool writeDataToFile(const std::vector<unsigned char>& bytes, const std::string& fullPath);
    // False when there was nothing to remove or it could not be removed.
    bool removeFile(const std::string& fullPath);
    // Moves the file, replacing any file at the new path.
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath);
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path);

    // The folder for files the game writes, with a trailing slash; created on
    // first use. By default "writable/" below the current directory.
    std::string getWritablePath() const;
    // "" restores the default.
    void setWritablePath(const std::string& folder);

private:
    FileUtils() = default;
    // Recomputes the searched folders; the mutex is held.
    void resolveSearchFolders();
    bool anyFolderHolds(const std::string& name, bool wantFolder, std::string* found) const;

    mutable std::mutex mutex_;
    std::string root_;
    std::vector<std::string> searchEntries_;
    std::vector<std::string> searchFolders_ = {""};
    mutable std::unordered_map<std::string, std::string> foundPaths_;
    std::string writablePath_;
    mutable bool writableReady_ = false;
};

} // namespace engine
