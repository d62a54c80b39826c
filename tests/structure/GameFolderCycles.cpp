// Fails when the game folders include each other in a cycle. Game folders are layers: each
// includes only folders below it (the order is written down in game/CMakeLists.txt), so the
// graph of `#include "game/<folder>/..."` lines between folders must have no cycle.
//
//   game_folder_cycles GAME_DIR
//
// Prints every cycle found with one include line for each of its arrows, and exits 1; on
// success prints the folders bottom layer first and exits 0.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "IncludeLines.h"

namespace fs = std::filesystem;

namespace {

struct Arrow {
    std::string where;  // "file:line" of the first include that makes it
};

using Graph = std::map<std::string, std::map<std::string, Arrow>>;

Graph ReadGraph(const fs::path& game) {
    Graph graph;
    for (const auto& folder : fs::directory_iterator(game)) {
        if (!folder.is_directory()) continue;
        const std::string from = folder.path().filename().string();
        graph[from];
        for (const auto& inc : structure::IncludesOf(folder.path(), "game")) {
            const std::string& to = inc.folder;
            if (to == from) continue;
            auto& arrows = graph[from];
            if (!arrows.count(to))
                arrows[to] = {fs::relative(inc.file, game.parent_path()).string() + ":" + std::to_string(inc.line)};
        }
    }
    return graph;
}

// Strongly connected components (Tarjan); a component of more than one folder is a cycle.
std::vector<std::vector<std::string>> Components(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, arrow] : graph.at(v)) {
            if (!graph.count(w)) continue;  // an include of a folder that does not exist
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        std::sort(component.begin(), component.end());
        out.push_back(component);
    };
    for (const auto& [v, arrows] : graph)
        if (!index.count(v)) visit(v);
    return out;  // dependencies come out before their users
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::cerr << "usage: game_folder_cycles GAME_DIR\n";
        return 2;
    }
    fs::path game = fs::absolute(argv[1]).lexically_normal();
    if (game.filename().empty()) game = game.parent_path();  // "game/"
    const Graph graph = ReadGraph(game);
    const auto components = Components(graph);
    int cycles = 0;
    for (const auto& c : components) {
        if (c.size() < 2) continue;
        cycles++;
        std::cout << "include cycle between game folders {";
        for (size_t i = 0; i < c.size(); i++) std::cout << (i ? ", " : "") << c[i];
        std::cout << "}:\n";
        const std::set<std::string> members(c.begin(), c.end());
        for (const auto& from : c)
            for (const auto& [to, arrow] : graph.at(from))
                if (members.count(to))
                    std::cout << "  " << from << " -> " << to << "  (" << arrow.where << ")\n";
    }
    if (cycles) {
        std::cout << "Each game folder may include only folders below it; see game/CMakeLists.txt.\n";
        return 1;
    }
    std::cout << "game folders, bottom layer first:";
    for (const auto& c : components) std::cout << " " << c.front();
    std::cout << "\n";
    return 0;
}
