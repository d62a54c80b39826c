// Fails when an engine folder includes one it must not reach. The renderer draws what the
// objects hand it (engine/render/Drawable.h) and knows no widget, so engine/render includes
// nothing from engine/ui, nor from the folders that sit on top of both.
//
//   engine_layers ENGINE_DIR
//
// Prints each forbidden include as file:line and exits 1; exits 0 when there is none.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rule {
    const char* from;
    const char* to;
    const char* why;
};

constexpr Rule kRules[] = {
    {"render", "ui", "the renderer draws what widgets hand it; it knows no widget"},
    {"render", "app", "the application drives the renderer, not the other way"},
    {"render", "script", "the automation driver sits on top of the renderer"},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::cerr << "usage: engine_layers ENGINE_DIR\n";
        return 2;
    }
    const fs::path engine = fs::absolute(argv[1]).lexically_normal();
    static const std::regex include(R"re(^\s*#\s*include\s*["<]engine/([^/">]+)/)re");
    int bad = 0;
    std::vector<std::string> checked;
    for (const Rule& rule : kRules) {
        const fs::path folder = engine / rule.from;
        if (!fs::is_directory(folder)) {
            std::cout << "no folder " << rule.from << " under " << engine.string() << "\n";
            return 2;
        }
        std::vector<fs::path> files;
        for (const auto& f : fs::recursive_directory_iterator(folder)) {
            const auto ext = f.path().extension();
            if (f.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(f.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); n++) {
                std::smatch m;
                if (!std::regex_search(line, m, include) || m[1] != rule.to) continue;
                std::cout << "engine/" << fs::relative(file, engine).string() << ":" << n
                          << ": includes engine/" << rule.to << " (" << rule.why << ")\n    " << line << "\n";
                bad++;
            }
        }
        checked.push_back(std::string(rule.from) + " -> " + rule.to);
    }
    if (bad) return 1;
    std::cout << "no forbidden include:";
    for (const auto& c : checked) std::cout << " [" << c << "]";
    std::cout << "\n";
    return 0;
}
