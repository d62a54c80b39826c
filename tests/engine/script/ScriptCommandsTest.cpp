// The script commands are one table: the loader's argument check, --help and the README's
// list all follow it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/script/ScriptRunner.h"

using namespace engine;

namespace {

// A line of `n` arguments for `command`.
std::string LineWith(const char* command, int n) {
    // An argument count of 0 leaves the bare command name, and 2 gives for instance "wait 1 1".
    std::string line = command;
    for (int i = 0; i < n; i++) line += " 1";
    return line;
}

TEST(ScriptCommands, TheLoaderChecksEveryCommandsArgumentsByTheTable) {
    Runtime rt;
    // The limits are tried from both sides. A command taking 1 to 2 arguments must load with 1 and
    // 2, and be refused with 3 and 0.
    for (const auto& c : ScriptRunner::Commands()) {
        SCOPED_TRACE(c.name);
        ScriptRunner runner;
        std::string error;
        EXPECT_TRUE(runner.LoadText(LineWith(c.name, c.minArgs), "t.script", error)) << error;
        EXPECT_TRUE(runner.LoadText(LineWith(c.name, c.maxArgs), "t.script", error)) << error;
        EXPECT_FALSE(runner.LoadText(LineWith(c.name, c.maxArgs + 1), "t.script", error));
        EXPECT_NE(error.find(std::string(c.name) + " takes"), std::string::npos) << error;
        // With a minimum of 0 there is no shorter line to try: LineWith would turn -1 into the
        // bare command, which has to load.
        if (c.minArgs > 0) {
            EXPECT_FALSE(runner.LoadText(LineWith(c.name, c.minArgs - 1), "t.script", error));
        }
    }
}

TEST(ScriptCommands, HelpShowsEveryCommandOnce) {
    std::string help = CommandLineHelp("emblemix");
    for (const auto& c : ScriptRunner::Commands()) {
        SCOPED_TRACE(c.name);
        // The newline and the indent tie the match to the start of a help line, so a usage quoted
        // inside other text does not count.
        std::string line = std::string("\n  ") + c.usage;
        size_t at = help.find(line);
        ASSERT_NE(at, std::string::npos);
        // Searching again from one character further on finds a second listing. A usage that is
        // the beginning of another command's usage would be counted here too.
        EXPECT_EQ(help.find(line, at + 1), std::string::npos);
        EXPECT_NE(help.find(c.help, at), std::string::npos);
    }
}

// The README's command list: "- `usage`: help" lines under "## Automation scripts".
std::map<std::string, std::string> ReadmeCommands() {
    // A file that cannot be opened yields no lines and so an empty map, which the test's first
    // assertion reports.
    std::ifstream in(std::string(EMBLEMIX_SOURCE_DIR) + "/README.md");
    std::map<std::string, std::string> usages;  // name -> usage
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading turns the section on or off. A "### " heading does not match
        // the prefix, so subsections stay inside.
        if (line.starts_with("## ")) inSection = line == "## Automation scripts";
        if (!inSection || !line.starts_with("- `")) continue;
        // The usage starts at index 3, just after the dash, the space and the opening backtick.
        size_t end = line.find('`', 3);
        if (end == std::string::npos) continue;
        std::string usage = line.substr(3, end - 3);
        // The command name is the usage up to its first space; without a space, find gives npos
        // and substr takes the whole usage. A command listed twice keeps the later usage.
        usages[usage.substr(0, usage.find(' '))] = usage;
    }
    return usages;
}

TEST(ScriptCommands, TheReadmeListsExactlyTheCommandsOfTheTable) {
    auto readme = ReadmeCommands();
    ASSERT_FALSE(readme.empty()) << "no command list in the README's Automation scripts section";
    std::set<std::string> table;
    // The comparison runs both ways: this loop finds commands the README lacks or shows
    // differently, and the set it fills lets the last loop find README entries that are not in the
    // table.
    for (const auto& c : ScriptRunner::Commands()) {
        table.insert(c.name);
        auto it = readme.find(c.name);
        if (it == readme.end()) {
            ADD_FAILURE() << "the README does not list the command " << c.name;
            // Going on to the next command reports all missing ones in a single run and keeps the
            // end iterator from being dereferenced below.
            continue;
        }
        EXPECT_EQ(it->second, c.usage) << "the README shows " << c.name << " differently from --help";
    }
    for (const auto& [name, usage] : readme)
        EXPECT_TRUE(table.count(name)) << "the README lists " << name << ", which is no script command";
}

}  // namespace
