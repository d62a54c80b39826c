#pragma once
// Whole-file reads and all-or-nothing writes. Every file the game writes goes through
// WriteAtomic, so a crash or power cut leaves either the old file or the new one,
// never a half-written mix.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // Refuses files above this size unless the caller asks for more: reads are whole.
    static constexpr std::uintmax_t kDefaultMaxRead = std::uintmax_t{512} << 20;

    // The file's bytes, or nullopt. A missing file is silent (callers often probe for
    // one); any other failure, or a file larger than maxBytes, logs a warning.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                              std::uintmax_t maxBytes = kDefaultMaxRead);

    // Writes `bytes` to a temporary file next to `path`, flushes it to disk, renames it
    // over `path` and flushes the folder. Creates missing parent folders. Returns false
    // with an error log line on failure; `path` is then untouched and no temp file stays.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // The same without flushing anything to disk: a crash of the machine (not of the game)
    // may leave the old file, or the new one empty. For files that only count once a later
    // SyncFileSystem has run (a batch of downloads), where a flush each would cost more
    // than the whole batch.
    static bool WriteAtomicUnflushed(const std::filesystem::path& path, std::string_view bytes);
    // Flushes everything written to the file system holding `folder` (one syncfs).
    static void SyncFileSystem(const std::filesystem::path& folder);

    // Puts the file `from` in place as `to` as well (replacing `to` in one step), without
    // copying its bytes when both are on one file system: a hard link renamed over `to`;
    // else a WriteAtomic copy. `from` stays. The new name is durable once the folder of `to`
    // is flushed (SyncFolder); the bytes are as durable as those of `from`. False, with an
    // error line, on failure; `to` is then untouched.
    static bool PlaceCopy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Flushes a folder's entries (new names, renames, removals) to disk.
    static void SyncFolder(const std::filesystem::path& folder);

    // Deletes the temporary files that writes cut short by a kill or a power cut left in
    // `folder` and the folders below it. Only call it while no other process can be
    // writing there (the data folder's lock is held). Returns how many went.
    static int RemoveTemporaries(const std::filesystem::path& folder);
    // Whether `name` is a temporary file of WriteAtomic (".<name>.tmp-<pid>-<n>").
    static bool IsTemporaryName(std::string_view name);

private:
    static bool Write(const std::filesystem::path& path, std::string_view bytes, bool flush);
};

}  // namespace engine
