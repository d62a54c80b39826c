/*
 * Checks that a folder lock has one holder at a time, both inside one process and between two, and
 * that it ends when the holder lets go or dies. Each test works in its own new temporary folder.
 * Acquire gives back an object that holds the lock for as long as it lives, or an empty result
 * with an error text naming the holding process or the cause.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/FolderLock.h"
#include "support/ChildProcess.h"

using engine::FolderLock;
namespace fs = std::filesystem;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::path(::testing::TempDir()) / "lock-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so dir_ can only be taken from
        // it afterwards.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        std::error_code ec;
        // The error code overload keeps a failed cleanup from throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(FolderLockTest, ASecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
    std::string error;
    auto first = FolderLock::Acquire(dir_, error);
    ASSERT_TRUE(first) << error;
    auto second = FolderLock::Acquire(dir_, error);
    EXPECT_FALSE(second);
    // The holder is this same process, so the lock must also turn away a second attempt from
    // within it and name its own id.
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
        // The byte is sent only after the attempt to lock, so the parent cannot try the folder
        // before the child has it.
        if (write(toParent, &ok, 1) != 1) _exit(3);
        // The child keeps the lock until it is killed; the loop is there because pause returns
        // after a handled signal.
        for (;;) pause();
    });
    char ok = 0;
    ASSERT_TRUE(child.Read(ok));
    ASSERT_EQ(ok, 1);
    std::string error;
    EXPECT_FALSE(FolderLock::Acquire(dir_, error));
    EXPECT_NE(error.find("process " + std::to_string(child.pid())), std::string::npos) << error;
    child.Kill();
    // Kill only sends the signal. Waiting makes sure the process has ended, and with it the lock,
    // before the folder is tried again.
    child.Wait();
    EXPECT_TRUE(FolderLock::Acquire(dir_, error)) << error;
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
    std::string error;
    EXPECT_FALSE(FolderLock::Acquire(dir_ / "missing", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
