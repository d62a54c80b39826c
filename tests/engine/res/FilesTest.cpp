#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "engine/core/Log.h"
#include "engine/res/Files.h"
#include "tests/engine/res/ResTestUtil.h"

using namespace engine;
using restest::ScratchDir;
namespace fs = std::filesystem;

namespace {

// Lists one level, names with a leading dot included, so a forgotten temporary file is seen. The
// iterator gives no fixed order, hence the sort.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ResourcesFiles, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    ScratchDir dir;
    fs::path file = dir.path() / "save.json";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string(10000, 'x')));
    // A shorter write must not leave the old file's tail behind.
    ASSERT_TRUE(Files::WriteAtomic(file, "short"));
    EXPECT_EQ(restest::ReadFile(file), "short");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"save.json"});
}

TEST(ResourcesFiles, WriteAtomicCreatesMissingFoldersAndKeepsBinaryBytes) {
    ScratchDir dir;
    fs::path file = dir.path() / "a" / "b" / "blob.bin";
    // The length is given because the string contains zero bytes, which would end it early. The
    // line ending and 0x1A are bytes that a text-mode stream may change on some platforms.
    std::string bytes("\0\xff\0\r\n\x1a", 6);
    ASSERT_TRUE(Files::WriteAtomic(file, bytes));
    EXPECT_EQ(Files::ReadAll(file), bytes);
}

TEST(ResourcesFiles, FailedWriteLeavesTargetAndFolderUntouched) {
    ScratchDir dir;
    // Renaming a file over a folder fails after the temp file was written.
    fs::create_directories(dir.path() / "target" / "inside");
    LogCapture log;
    Log::SetQuiet(true);
    EXPECT_FALSE(Files::WriteAtomic(dir.path() / "target", "data"));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "target" / "inside"));
    // The target folder alone is left, so the temporary file was removed after the failed rename.
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"target"});
}

TEST(ResourcesFiles, ReadAllRefusesMissingFoldersAndOversizedFiles) {
    ScratchDir dir;
    dir.Write("big.bin", std::string(1000, 'b'));
    LogCapture log;
    Log::SetQuiet(true);
    EXPECT_EQ(Files::ReadAll(dir.path() / "missing.txt"), std::nullopt);
    // Checked before the next reads, because those do write to the log.
    EXPECT_EQ(log.Text(), "") << "a missing file is an expected answer, not a problem";
    EXPECT_EQ(Files::ReadAll(dir.path()), std::nullopt);
    EXPECT_EQ(Files::ReadAll(dir.path() / "big.bin", 999), std::nullopt);
    EXPECT_TRUE(log.Contains("limit"));
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
    EXPECT_EQ(Files::ReadAll(dir.path() / "big.bin", 1000)->size(), 1000u);
    Log::SetQuiet(false);
}

// A named pipe where a file belongs (a save, a downloaded configuration) is refused at once:
// opening it for reading must not wait for a writer that never comes.
TEST(ResourcesFiles, ReadAllRefusesANamedPipeWithoutWaitingForAWriter) {
    ScratchDir dir;
    fs::path pipe = dir.path() / "ModifyConfig";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    LogCapture log;
    Log::SetQuiet(true);
    auto read = std::async(std::launch::async, [&] { return Files::ReadAll(pipe); });
    bool answered = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!answered) {
        // Free the blocked reader so the test can end.
        int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    auto bytes = read.get();
    Log::SetQuiet(false);
    EXPECT_TRUE(answered) << "reading a named pipe waited for a writer";
    EXPECT_EQ(bytes, std::nullopt);
    EXPECT_TRUE(log.Contains("not a regular file"));
}

// What a write killed between creating its temporary file and the rename leaves behind
// goes at the next start; everything else stays.
TEST(ResourcesFiles, RemoveTemporariesTakesOnlyLeftoversOfInterruptedWrites) {
    ScratchDir dir;
    // A leftover has a leading dot and ends in .tmp- followed by two numbers joined by a dash.
    const std::vector<std::string> leftovers = {".save-English3.json.tmp-4242-0", "missions/.mission_1.json.tmp-7-12"};
    // Near misses: notes.tmp-1-2 lacks the leading dot, .half.tmp-12- lacks the second number, and
    // .odd.tmp-x-1 has a letter where a number belongs.
    const std::vector<std::string> kept = {"save-English3.json", ".lock", "prefs.db", "notes.tmp-1-2",
                                           ".half.tmp-12-", ".odd.tmp-x-1", "missions/mission_1.json"};
    for (const auto& name : leftovers) dir.Write(name, "{\"answer\": \"CA");
    for (const auto& name : kept) dir.Write(name, "whole");
    // A real one, as a write cut short would leave it.
    ASSERT_TRUE(Files::WriteAtomic(dir.path() / "whole.json", "{}"));
    // The count includes the leftover in the missions subfolder, so the search goes below the top
    // folder. It also shows that the finished write just above left nothing to remove.
    EXPECT_EQ(Files::RemoveTemporaries(dir.path()), 2);
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    EXPECT_EQ(Files::RemoveTemporaries(dir.path()), 0);
    EXPECT_EQ(Files::RemoveTemporaries(dir.path() / "missing"), 0);
}

}  // namespace
