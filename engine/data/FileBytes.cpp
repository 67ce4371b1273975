/*
 * Opens a file, checks through the open descriptor that it is a regular one, and appends blocks to
 * the caller's string until the end is reached.
 */
#include "engine/data/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

bool readFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Needed because a directory can also be opened for reading.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        // The size is only a hint: the file may change while it is read.
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                bytes.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                // A read interrupted by a signal (EINTR) is tried again; other errors end the
                // loop.
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    // Drops what was read before the error, so a caller never gets half a file.
    if (!ok) bytes.clear();
    return ok;
}

} // namespace engine
