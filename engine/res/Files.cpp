/*
 * Reads whole files up to a size limit and replaces files through a temporary neighbour and a
 * rename. Both public write calls end in Write, which differs only in whether it flushes;
 * PlaceCopy first tries a hard link and falls back to ReadAll plus WriteAtomic. Temporary names
 * come from one process-wide counter, and IsTemporaryName must keep matching their form, because
 * RemoveTemporaries deletes by that test alone. Calls that flush a file or folder flush Prefs
 * first, so the store reaches disk before what depends on it.
 */
#include "engine/res/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Owns one descriptor and closes it on every return path; -1 means there is none.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Gives up ownership: the destructor then does nothing, and the caller must close the result.
    int Release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Reads errno at the moment of the call, so it has to come before any other system call that may
// change it.
std::string Errno() {
    return std::strerror(errno);
}

constexpr std::string_view kTempMark = ".tmp-";
// Numbers the temporary names of this process.
std::atomic<unsigned> tempCounter{0};

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> Files::ReadAll(const fs::path& path, std::uintmax_t maxBytes) {
    // Non-blocking, so a FIFO (or a device) put where a file belongs cannot hold up the
    // open until a writer comes; its kind is checked before anything is read.
    Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Log::Warningf("Files: cannot open ", path.string(), ": ", Errno());
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Warningf("Files: not a regular file: ", path.string());
        return std::nullopt;
    }
    // Only the open had to be non-blocking; the reads below go back to the usual mode.
    int flags = ::fcntl(file.fd, F_GETFL);
    if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
    // Checked before the reserve, so a huge file costs no memory.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        Log::Warningf("Files: ", path.string(), " is ", st.st_size, " bytes, more than the limit of ",
                      maxBytes);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    // Reads until end of file instead of trusting st_size, which only sizes the reservation.
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warningf("Files: cannot read ", path.string(), ": ", Errno());
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // The file may grow while we read; the limit holds all the same.
        if (bytes.size() > maxBytes) {
            Log::Warningf("Files: ", path.string(), " grew past the limit of ", maxBytes, " bytes");
            return std::nullopt;
        }
    }
    return bytes;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view bytes) {
    return Write(path, bytes, true);
}

bool Files::WriteAtomicUnflushed(const fs::path& path, std::string_view bytes) {
    return Write(path, bytes, false);
}

void Files::SyncFileSystem(const fs::path& folder) {
    Prefs::Flush();
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0 || ::syncfs(dir.fd) != 0) Log::Warningf("Files: cannot flush ", folder.string(), ": ", Errno());
}

bool Files::Write(const fs::path& path, std::string_view bytes, bool flush) {
    // A durable file never gets ahead of the store's writes made before it (a mission
    // record of the day whose mark is still queued).
    if (flush) Prefs::Flush();
    // A path such as "saves/" ends in a separator and has no file name to rename onto.
    if (path.empty() || !path.has_filename()) {
        Log::Errorf("Files: cannot write to '", path.string(), "': no file name");
        return false;
    }
    fs::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Errorf("Files: cannot create folder ", dir.string(), ": ", ec.message());
        return false;
    }

    // Unique within the process and across processes; O_EXCL guards the rest. The
    // form is what IsTemporaryName recognises.
    fs::path temp;
    Fd out(-1);
    // Only a name that already exists is worth another try, and the counter has moved on by then.
    // Any other error would come back the same, so it ends the loop.
    for (int attempt = 0; attempt < 16 && out.fd < 0; ++attempt) {
        // For "save/a.json" in process 4321 with the counter at 7 this gives
        // "save/.a.json.tmp-4321-7". It sits in the target's own folder because rename cannot
        // cross file systems.
        temp = dir / ("." + path.filename().string() + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                      std::to_string(tempCounter++));
        out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out.fd < 0 && errno != EEXIST) break;
    }
    if (out.fd < 0) {
        Log::Errorf("Files: cannot create a temporary file in ", dir.string(), ": ", Errno());
        return false;
    }

    // The log line comes first, since close and unlink could overwrite the errno it reports.
    auto fail = [&](const char* what) {
        Log::Errorf("Files: cannot write ", path.string(), " (", what, "): ", Errno());
        if (out.fd >= 0) ::close(out.Release());
        ::unlink(temp.c_str());
        return false;
    };

    size_t done = 0;
    // write may take fewer bytes than asked, so the rest is offered again from `done`.
    while (done < bytes.size()) {
        ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        done += static_cast<size_t>(n);
    }
    // The bytes must be on disk before the rename, or a crash could leave the new name on an empty
    // file.
    if (flush && ::fsync(out.fd) != 0) return fail("fsync");
    // Release clears the descriptor even if close fails, so neither `fail` nor the destructor
    // closes it twice.
    if (::close(out.Release()) != 0) return fail("close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");

    // The rename itself lives in the folder; without this a crash may undo it.
    if (flush) SyncFolder(dir);
    return true;
}

bool Files::PlaceCopy(const fs::path& from, const fs::path& to) {
    fs::path dir = to.parent_path();
    if (dir.empty()) dir = ".";
    fs::path temp = dir / ("." + to.filename().string() + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                           std::to_string(tempCounter++));
    // link refuses a name that exists, so it cannot replace `to` directly; the rename does that.
    if (::link(from.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), to.c_str()) == 0) return true;
        Log::Errorf("Files: cannot put ", from.string(), " in place as ", to.string(), ": ", Errno());
        ::unlink(temp.c_str());
        return false;
    }
    // Another file system, or one without hard links: copy.
    auto bytes = ReadAll(from);
    if (!bytes) {
        Log::Errorf("Files: cannot read ", from.string(), " to put it in place as ", to.string());
        return false;
    }
    // Also covers a missing target folder: link fails there, while WriteAtomic creates it.
    return WriteAtomic(to, *bytes);
}

void Files::SyncFolder(const fs::path& folder) {
    Prefs::Flush();
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace engine

namespace engine {

bool Files::IsTemporaryName(std::string_view name) {
    // Takes ".a.json.tmp-4321-7": the mark is at 7 and the tail "4321-7" splits into two runs of
    // digits. rfind picks the last mark, so a file name that itself contains ".tmp-" still works;
    // a mark below 2 would leave no name between it and the dot.
    if (name.size() < 2 || name.front() != '.') return false;
    size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark < 2) return false;
    std::string_view tail = name.substr(mark + kTempMark.size());
    size_t dash = tail.find('-');
    return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) && AllDigits(tail.substr(dash + 1));
}

int Files::RemoveTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    auto options = fs::directory_options::skip_permission_denied;
    // An error opening the folder or stepping on ends the walk; a missing folder therefore gives
    // 0.
    for (auto it = fs::recursive_directory_iterator(folder, options, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || !IsTemporaryName(it->path().filename().native())) continue;
        std::error_code removeError;
        // A file already gone returns false without an error and is neither counted nor logged.
        if (fs::remove(it->path(), removeError)) {
            ++removed;
        } else if (removeError) {
            Log::Warningf("Files: cannot remove the leftover ", it->path().string(), ": ", removeError.message());
        }
    }
    if (removed) Log::Infof("Files: removed ", removed, " temporary file(s) of interrupted writes in ", folder.string());
    return removed;
}

}  // namespace engine
