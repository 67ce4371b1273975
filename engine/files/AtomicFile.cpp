#include "engine/files/AtomicFile.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace engine {

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be opened still got
// the rename, so this is best effort.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<bool()>& beforeReplace) {
    if (path.empty()) return false;
    // One temporary name per target, so two writers in this process take turns.
    static std::mutex writing;
    std::lock_guard lock(writing);

    const std::string temporary = path + ".tmp";
    // A save that fails (a full disk, a read-only folder) must be told.
    const auto failed = [&](int error) {
        if (error != 0) log("ERROR: cannot write \"%s\": %s; it keeps what it held", path.c_str(), std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed(errno);
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = written ? 0 : errno;
    if (::close(fd) != 0 || !written) return failed(written ? errno : writeError);
    // An abandoned write (a kill, in tests) says nothing.
    if (beforeReplace && !beforeReplace()) return failed(0);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return failed(errno);
    syncFolder(folderOf(path));
    return true;
}

} // namespace engine
