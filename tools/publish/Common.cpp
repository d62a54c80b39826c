/*
 * Common helpers for the subcommands: they turn command-line words into flags, read input files
 * under a size cap and swap a finished folder into place. Bad input is thrown as Problem, while
 * failed folder operations surface as std::filesystem's own exceptions.
 */
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/publish/Publish.h"

namespace fs = std::filesystem;

namespace publish {

// An empty value counts as missing here, whereas Get returns it as given.
std::string Args::Need(const std::string& flag) const {
    auto it = flags.find(flag);
    if (it == flags.end() || it->second.empty()) throw Problem(flag + " is needed");
    return it->second;
}

std::string Args::Get(const std::string& flag, const std::string& fallback) const {
    auto it = flags.find(flag);
    return it == flags.end() ? fallback : it->second;
}

Args ParseArgs(std::span<const std::string> args, std::span<const std::string_view> knownFlags) {
    Args out;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            out.words.push_back(a);
            continue;
        }
        if (std::find(knownFlags.begin(), knownFlags.end(), a) == knownFlags.end())
            throw Problem("unknown flag " + a);
        if (i + 1 >= args.size()) throw Problem(a + " needs a value");
        // The next word is taken even if it starts with "--", and a repeated flag keeps its last
        // value.
        out.flags[a] = args[++i];
    }
    return out;
}

std::string ReadFile(const fs::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) throw Problem(path.string() + ": cannot be read (" + ec.message() + ")");
    if (size > maxBytes)
        throw Problem(path.string() + ": " + std::to_string(size) + " bytes, more than the " +
                      std::to_string(maxBytes) + " allowed");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open sets failbit without eofbit, so it ends here.
    if (!in && !in.eof()) throw Problem(path.string() + ": cannot be read");
    return text.str();
}

void ReplaceFolder(const fs::path& folder, const std::function<void(const fs::path&)>& write) {
    fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    fs::create_directories(parent);
    // With pid 812, "out/3.4" is staged in "out/.3.4.publish-812.new"; sharing the parent lets the
    // renames work without copying.
    std::string stem = "." + folder.filename().string() + ".publish-" + std::to_string(getpid());
    fs::path staging = parent / (stem + ".new");
    fs::path old = parent / (stem + ".old");
    fs::remove_all(staging);
    fs::remove_all(old);
    fs::create_directories(staging);
    try {
        write(staging);
    } catch (...) {
        fs::remove_all(staging);
        throw;
    }
    // A rename cannot replace a folder that has files in it, so the old one moves aside first.
    if (fs::exists(folder)) fs::rename(folder, old);
    fs::rename(staging, folder);
    fs::remove_all(old);
}

}  // namespace publish
