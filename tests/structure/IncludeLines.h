#pragma once
// The include lines of the C++ sources under a folder that name a folder of one tree
// (`#include "engine/ui/Text.h"` names folder "ui" of tree "engine"), for the structure
// tests. Files in name order, lines in file order.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace structure {

struct IncludeLine {
    std::filesystem::path file;
    int line = 0;
    std::string folder;  // the folder of the tree it names
    std::string text;
};

inline std::vector<IncludeLine> IncludesOf(const std::filesystem::path& dir, const std::string& tree) {
    namespace fs = std::filesystem;
    const std::regex include(R"re(^\s*#\s*include\s*["<])re" + tree + R"re(/([^/">]+)/)re");
    std::vector<fs::path> files;
    for (const auto& f : fs::recursive_directory_iterator(dir)) {
        const auto ext = f.path().extension();
        if (f.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(f.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<IncludeLine> out;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); n++) {
            std::smatch m;
            if (std::regex_search(line, m, include)) out.push_back({file, n, m[1], line});
        }
    }
    return out;
}

}  // namespace structure
