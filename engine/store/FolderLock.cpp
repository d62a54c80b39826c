#include "engine/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// What sits at a path that should be the lock file, in words.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string NotALockFile(const std::filesystem::path& file, const std::string& kind) {
    return file.string() + " is " + kind + ", not the game's lock file; move it away and start again";
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error,
                                                bool* busy) {
    if (busy) *busy = false;
    std::filesystem::path file = folder / kFileName;
    // The lock file is truncated and written below: never through a link to some other
    // file, and never blocking on a pipe put in its place.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        int why = errno;
        struct stat st {};
        if ((why == ELOOP || why == EISDIR || why == ENXIO) && ::lstat(file.c_str(), &st) == 0)
            error = NotALockFile(file, KindOf(st.st_mode));
        else
            error = "cannot open " + file.string() + ": " + std::strerror(why);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = NotALockFile(file, KindOf(st.st_mode));
        ::close(fd);
        return nullptr;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int why = errno;
        // The holder wrote its process id; name it so the player knows which one.
        char buffer[32] = {};
        ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        if (why == EWOULDBLOCK) {
            if (busy) *busy = true;
            error = "the data folder " + folder.string() + " is in use by another Emblemix" +
                    (holder.empty() ? "" : " (process " + holder + ")");
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        return nullptr;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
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
