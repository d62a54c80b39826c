/*
 * Claims a data folder by keeping an exclusive flock on a file inside it for as long as the
 * returned object lives. Acquire locks first and only then writes its process id, which a later
 * caller that is refused reads for its error message. The file stays on disk after release; the
 * lock counts, not its presence.
 */
#include "engine/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path file = folder / kFileName;
    // No O_TRUNC, since that would wipe the holder's id before the lock is decided. O_CLOEXEC
    // keeps an exec'd child from inheriting the descriptor and with it the lock.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved now because pread and close may overwrite errno.
        int why = errno;
        // The holder wrote its process id; name it so the player knows which one.
        char buffer[32] = {};
        ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        if (why == EWOULDBLOCK) {
            error = "the data folder " + folder.string() + " is in use by another Emblemix" +
                    (holder.empty() ? "" : " (process " + holder + ")");
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        return nullptr;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // Without truncating, "99\n" written over "12345\n" would leave "99\n45\n".
    if (::ftruncate(fd, 0) == 0) {
        ssize_t ignored = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)ignored;  // only a courtesy for the message above
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::close(fd_);  // releases the lock
}

}  // namespace engine
