// Fails when an engine folder includes one it must not reach. The renderer draws what the
// objects hand it (engine/render/Drawable.h) and knows no widget, so engine/render includes
// nothing from engine/ui, nor from the folders that sit on top of both.
//
//   engine_layers ENGINE_DIR
//
// Prints each forbidden include as file:line and exits 1; exits 0 when there is none.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "IncludeLines.h"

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
    int bad = 0;
    std::vector<std::string> checked;
    for (const Rule& rule : kRules) {
        const fs::path folder = engine / rule.from;
        if (!fs::is_directory(folder)) {
            std::cout << "no folder " << rule.from << " under " << engine.string() << "\n";
            return 2;
        }
        for (const auto& inc : structure::IncludesOf(folder, "engine")) {
            if (inc.folder != rule.to) continue;
            std::cout << "engine/" << fs::relative(inc.file, engine).string() << ":" << inc.line
                      << ": includes engine/" << rule.to << " (" << rule.why << ")\n    " << inc.text << "\n";
            bad++;
        }
        checked.push_back(std::string(rule.from) + " -> " + rule.to);
    }
    if (bad) return 1;
    std::cout << "no forbidden include:";
    for (const auto& c : checked) std::cout << " [" << c << "]";
    std::cout << "\n";
    return 0;
}
