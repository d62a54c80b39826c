// Fails when a class-wide instance pointer of the game is missing from the test world's one
// reset list, so a new `static X* single;` cannot leak from one test into the next.
//
//   game_state_covers_singletons GAME_DIR GAME_STATE_CPP
//
// Every `static X* single;` / `static X* instance;` declared in game/*/*.h must have its
// `X::single = nullptr;` (or `instance`) line in GAME_STATE_CPP.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3 || !fs::is_directory(argv[1]) || !fs::is_regular_file(argv[2])) {
        std::cerr << "usage: game_state_covers_singletons GAME_DIR GAME_STATE_CPP\n";
        return 2;
    }
    std::ifstream resetFile(argv[2]);
    std::stringstream buffer;
    buffer << resetFile.rdbuf();
    const std::string reset = buffer.str();

    static const std::regex declaration(R"(^\s*static\s+(\w+)\s*\*\s*(single|instance)\s*;)");
    int missing = 0, found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); n++) {
            std::smatch m;
            if (!std::regex_search(line, m, declaration)) continue;
            found++;
            const std::string wanted = m[1].str() + "::" + m[2].str() + " = nullptr;";
            if (reset.find(wanted) != std::string::npos) continue;
            missing++;
            std::cout << entry.path().filename().string() << ":" << n << ": " << m[1] << "::" << m[2]
                      << " is not reset in " << fs::path(argv[2]).filename().string() << "\n";
        }
    }
    if (missing) {
        std::cout << missing << " of " << found << " class-wide instances are not reset; add them to "
                  << "ResetGameState().\n";
        return 1;
    }
    std::cout << "all " << found << " class-wide instances are reset\n";
    return 0;
}
