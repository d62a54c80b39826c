/*
 * Checks that a folder can be held by one FolderLock at a time, that the hold ends with its handle
 * or its process, and that refusals explain themselves. Each test works in its own temporary
 * folder and calls Acquire, which gives a handle or else fills in an error text. The optional busy
 * flag separates a folder held by someone else from one where the lock file cannot be used.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/FolderLock.h"
#include "support/ChildProcess.h"

using engine::FolderLock;
namespace fs = std::filesystem;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the string must be writable and holds
        // the real path afterwards.
        std::string templ = (fs::path(::testing::TempDir()) / "lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        // Passing an error code keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(FolderLockTest, ASecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
    std::string error;
    auto first = FolderLock::Acquire(dir_, error);
    ASSERT_TRUE(first) << error;
    // The refusal holds within one process too, so the holder named in the error is this very
    // process.
    auto second = FolderLock::Acquire(dir_, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("in use by another Emblemix (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << error;
    first.reset();
    error.clear();
    EXPECT_TRUE(FolderLock::Acquire(dir_, error)) << error;
}

// A holder killed outright leaves no stale lock: the system releases it with the process.
TEST_F(FolderLockTest, AKilledHolderReleasesTheFolder) {
    auto child = ChildProcess::Start([&](int toParent) {
        std::string error;
        auto lock = FolderLock::Acquire(dir_, error);
        char ok = lock ? 1 : 0;
        // The byte is sent after Acquire returns, so the parent cannot try the folder too early.
        // The endless pause then keeps the handle alive until the kill.
        if (write(toParent, &ok, 1) != 1) _exit(3);
        for (;;) pause();
    });
    char ok = 0;
    ASSERT_TRUE(child.Read(ok));
    ASSERT_EQ(ok, 1);
    std::string error;
    EXPECT_FALSE(FolderLock::Acquire(dir_, error));
    EXPECT_NE(error.find("process " + std::to_string(child.pid())), std::string::npos) << error;
    child.Kill();
    // Kill only sends the signal; waiting for the child to end makes sure its lock is gone before
    // the next attempt.
    child.Wait();
    EXPECT_TRUE(FolderLock::Acquire(dir_, error)) << error;
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
    std::string error;
    // Starts as true, so finding false afterwards proves that Acquire wrote to it.
    bool busy = true;
    EXPECT_FALSE(FolderLock::Acquire(dir_ / "missing", error, &busy));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_FALSE(busy);
}

// Whatever sits where the lock file belongs is named, never written through and never
// taken for another game holding the folder.
TEST_F(FolderLockTest, SomethingElseInPlaceOfTheLockFileIsNamedAndLeftAlone) {
    fs::path target = dir_ / "precious.txt";
    std::ofstream(target) << "keep me";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a symbolic link", [&](const fs::path& p) { fs::create_symlink(target, p); }},
        {"a symbolic link", [&](const fs::path& p) { fs::create_symlink(dir_ / "nowhere", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    // The second link points at nothing, and opening it with creation allowed would make the file
    // nowhere, which is checked at the end. The pipe has no other end, so a plain blocking open
    // could hang.
    for (const Case& c : cases) {
        fs::path lock = dir_ / FolderLock::kFileName;
        c.make(lock);
        std::string error;
        bool busy = true;
        EXPECT_FALSE(FolderLock::Acquire(dir_, error, &busy)) << c.what;
        EXPECT_NE(error.find(std::string("is ") + c.what), std::string::npos) << error;
        EXPECT_FALSE(busy) << c.what;
        EXPECT_EQ(error.find("in use"), std::string::npos) << error;
        // This removes the link and not its target, and frees the name for the next case.
        fs::remove(lock);
    }
    std::ifstream in(target);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "keep me");
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

}  // namespace
