#pragma once
// publish: writes the content server's static folders from the maker's lists. One subcommand
// per kind of content, each in a source file of its own; to add one, write its Run function
// and add a row to the table in main.cpp.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace publish {

// A mistake in the input: the message names the file and the entry.
struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "--flag value" pairs and the words left over, in order. An unknown flag is a Problem.
struct Args {
    std::map<std::string, std::string> flags;
    std::vector<std::string> words;
    std::string Need(const std::string& flag) const;
    std::string Get(const std::string& flag, const std::string& fallback = "") const;
};
Args ParseArgs(std::span<const std::string> args, std::span<const std::string_view> knownFlags);

std::string ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
// Fills a fresh folder through `write`, then puts it in place of `folder` (the old one goes
// only once the new one is whole), so a server never serves half a publication.
void ReplaceFolder(const std::filesystem::path& folder,
                   const std::function<void(const std::filesystem::path& staging)>& write);

// The subcommands.
int RunLevels(const Args& args);
int RunPromo(const Args& args);
int RunServe(const Args& args);

// The promotion server's folder under OUT (OUT/WordServer/CrossPromote_Quillory/), and the
// promotion list published into it; a Problem for a list the game would refuse in part.
std::filesystem::path PromoFolder(const std::filesystem::path& out);
void PublishPromo(const std::filesystem::path& listFile, const std::filesystem::path& out);

}  // namespace publish
