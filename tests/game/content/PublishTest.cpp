// The whole update path: the maker's tool writes a server folder from a list of corrected
// levels, a static server serves it, and the game's pull applies it. And the tool refusing
// lists it must not publish.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/game/content/PullTestKit.h"

using namespace pulltest;

namespace {

// Runs the tool as a separate process, as its user would, writing to root/server. Tests then point
// the kit's server and url at that folder, so the pull reads exactly what the tool wrote.
struct Publishing : PullWorld {
    fs::path maker;

    void SetUp() override {
        PullWorld::SetUp();
        maker = root / "maker";
        fs::create_directories(maker / "pics");
        // The two shades differ, so comparing a stored file with Picture(10) or Picture(20) shows
        // which source it came from. broken.webp has the right extension but holds text, so only a
        // look at its content can refuse it.
        std::ofstream(maker / "pics" / "lion.webp", std::ios::binary) << Picture(10);
        std::ofstream(maker / "pics" / "leon.webp", std::ios::binary) << Picture(20);
        std::ofstream(maker / "pics" / "broken.webp", std::ios::binary) << "not a picture";
    }

    // Runs the tool on `list`; its status, with its messages in `output`.
    int Run(const std::string& list, std::string& output) {
        // The stream is a temporary, closed at the end of this statement, so the list is on disk
        // before the tool starts. Its picture paths are relative to the list's own folder, maker.
        std::ofstream(maker / "list.json") << list;
        fs::path log = root / "publish.log";
        // The quotes keep paths with spaces whole. 2>&1 follows the redirection to the log, so
        // error messages land there too.
        std::string command = std::string("'") + EMBLEMIX_PUBLISH + "' levels --list '" +
                              (maker / "list.json").string() + "' --out '" + (root / "server").string() +
                              "' >'" + log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        output = engine::Files::ReadAll(log).value_or("");
        // std::system returns a wait status, not the exit code: an exit with 1 typically arrives
        // as 256. A shell ended by a signal gives -1, which matches neither the 0 nor the 1 that
        // the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Publishing, APublishedFolderServedStaticallyIsPulledIntoTheGame) {
    std::string output;
    ASSERT_EQ(Run(R"({"appVersion": "3.4", "levels": [
        {"package": 2, "level": 7, "version": 1,
         "languages": {"English": {"word": "LION", "left": "a", "right": "b", "picture": "pics/lion.webp"},
                       "Spanish": {"word": "LEON", "picture": "pics/leon.webp"}}}]})",
                  output),
              0)
        << output;
    EXPECT_TRUE(fs::exists(root / "server" / "3.4" / "ServerConfig"));
    server.SetRoot(root / "server");
    url = server.Url("/");
    RestartRun();
    RunPull();
    EXPECT_EQ(Word(57), "LION");
    // The ID carries the version but the stored picture's name does not, so a later version
    // overwrites the same file.
    EXPECT_EQ(Word(57, "ID"), "2-7_English_v1");
    EXPECT_EQ(Stored("2-7_English.webp"), Picture(10));
    EXPECT_EQ(Stored("2-7_Spanish.webp"), Picture(20));
    ASSERT_EQ(LocalConfig().ModifyList.size(), 1u);
    EXPECT_EQ(LocalConfig().ModifyList[0].ModifyLang, (std::vector<std::string>{"English", "Spanish"}));

    // Published again with the version raised: the folder is replaced whole.
    ASSERT_EQ(Run(R"({"appVersion": "3.4", "levels": [{"number": 57, "version": 2,
        "languages": {"English": {"word": "LYNX", "picture": "pics/leon.webp"}}}]})",
                  output),
              0)
        << output;
    // Version 2 writes v2 names, so a v1 picture could only remain if the tool merged into the old
    // folder.
    EXPECT_FALSE(fs::exists(root / "server" / "3.4" / "2-7_English_v1.webp"));
    RestartRun();
    RunPull();
    EXPECT_EQ(Word(57), "LYNX");
    // Version 2 lists English alone, so the Spanish picture stored by version 1 has to go.
    EXPECT_FALSE(fs::exists(data / "ModifyAssets" / "2-7_Spanish.webp"));
}

TEST_F(Publishing, ListsTheToolRefuses) {
    struct Case {
        const char* name;
        std::string list;
        const char* says;
    };
    // Wraps an entry in an otherwise valid document, leaving the entry as the only reason to
    // refuse.
    auto one = [](const std::string& entry) { return R"({"appVersion": "3.4", "levels": [)" + entry + "]}"; };
    // Only the languages member: each caller opens the entry before it and adds the closing brace.
    const std::string english = R"("languages": {"English": {"word": "LION", "picture": "pics/lion.webp"}})";
    // In "twice", number 51 and package 2, level 1 are the same level: (2 - 1) * 50 + 1 = 51.
    const Case cases[] = {
        {"not json", "{", "not a JSON object"},
        {"version with a path", R"({"appVersion": "../3.4", "levels": []})", "\"appVersion\""},
        {"version not a number", R"({"appVersion": "beta", "levels": []})", "not a decimal number"},
        {"unknown language",
         one(R"({"package": 1, "level": 1, "version": 1, "languages": {"Klingon": {"word": "X", "picture": "pics/lion.webp"}}})"),
         "\"Klingon\" is not a language"},
        {"not a picture",
         one(R"({"package": 1, "level": 1, "version": 1, "languages": {"English": {"word": "X", "picture": "pics/broken.webp"}}})"),
         "is not a WebP picture"},
        {"missing picture",
         one(R"({"package": 1, "level": 1, "version": 1, "languages": {"English": {"word": "X", "picture": "pics/none.webp"}}})"),
         "cannot be read"},
        {"empty word",
         one(R"({"package": 1, "level": 1, "version": 1, "languages": {"English": {"word": "", "picture": "pics/lion.webp"}}})"),
         "\"word\" is empty"},
        {"level out of range", one(R"({"package": 1, "level": 51, "version": 1, )" + english + "}"),
         "1 to 50"},
        {"no version", one(R"({"package": 1, "level": 2, )" + english + "}"), "\"version\" is missing"},
        {"twice",
         one(R"({"number": 51, "version": 1, )" + english +
             R"(}, {"package": 2, "level": 1, "version": 1, )" + english + "}"),
         "listed twice"},
        {"package 0", one(R"({"package": 0, "level": 7, "version": 1, )" + english + "}"), "1 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output;
        // Exactly 1, so a crash does not pass for a refusal; the message then shows it was refused
        // for the intended reason.
        EXPECT_EQ(Run(c.list, output), 1);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        // Nothing clears the folder between cases, so one left by a refused list fails the cases
        // after it as well.
        EXPECT_FALSE(fs::exists(root / "server" / "3.4"));
    }
}

}  // namespace
