#pragma once
// One game per data folder. Two processes on one store each trust their own read
// cache and overwrite each other's progress without a word, so the second one is
// turned away. The lock is an flock on "<folder>/.lock": the operating system drops
// it when the holder exits or is killed, so a crash never leaves the folder locked.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
public:
    // Holds the folder until destroyed. Null with `error` set when another process (or
    // another lock in this one) holds it (`busy` then says so), or the lock file cannot be
    // opened or is something else (a folder, a link, a pipe: the message says which).
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, std::string& error,
                                               bool* busy = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* kFileName = ".lock";

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
