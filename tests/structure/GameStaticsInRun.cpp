// Fails when the game holds writable static data outside the run. Each run's state lives in
// the run (engine::RunSlot for an instance pointer, engine::RunValue for any other value), so a
// new run starts as a new process would and no test keeps a reset list.
//
//   game_statics_in_run OBJDUMP GAME_LIBRARY GAME_DIR
//
// Reads the symbol table of the built game library: every object of the game's namespace in a
// writable section (.data, .bss and their thread-local kin) is a finding, unless its source
// declares it a constant (`const` or `constexpr`: a table built once, the same in every run).
// Prints each finding with its object file and exits 1; exits 0 when there is none.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Symbol {
    std::string object;  // "GameControl.cpp.o"
    std::string name;    // demangled
};

bool Writable(const std::string& section) {
    static const std::regex writable(R"(^\.(data|bss|tdata|tbss)(\..*)?$)");
    return std::regex_match(section, writable) && section.rfind(".data.rel.ro", 0) != 0;
}

std::vector<Symbol> ReadSymbols(const std::string& objdump, const std::string& library) {
    std::vector<Symbol> out;
    const std::string command = "'" + objdump + "' -t -C '" + library + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::string object, line;
    char buffer[4096];
    // "GameControl.cpp.o:     file format elf64-x86-64"
    static const std::regex header(R"(^(\S+\.o):\s+file format)");
    // "0000000000000000 g     O .bss	0000000000000001 emblemix::GameControl::pause"
    static const std::regex entry(R"(^[0-9a-f]+ .{7} (\S+)\t[0-9a-f]+ +(.*)$)");
    while (fgets(buffer, sizeof buffer, pipe)) {
        line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        std::smatch m;
        if (std::regex_search(line, m, header)) {
            object = m[1];
            continue;
        }
        if (!std::regex_match(line, m, entry)) continue;
        const std::string flags = line.substr(17, 7);
        if (flags.find('O') == std::string::npos || !Writable(m[1])) continue;
        std::string name = m[2];
        if (name.rfind(".hidden ", 0) == 0) name = name.substr(8);
        if (name.rfind("emblemix::", 0) != 0) continue;  // the game's own; not the engine's templates
        out.push_back({object, name});
    }
    pclose(pipe);
    return out;
}

// "emblemix::Special::textDic[abi:cxx11]()::texts" -> "texts"
std::string LastName(std::string name) {
    static const std::regex tag(R"(\[abi:\w+\])");
    name = std::regex_replace(name, tag, "");
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || !fs::is_regular_file(argv[2]) || !fs::is_directory(argv[3])) {
        std::cerr << "usage: game_statics_in_run OBJDUMP GAME_LIBRARY GAME_DIR\n";
        return 2;
    }
    const auto symbols = ReadSymbols(argv[1], argv[2]);
    if (symbols.empty()) {
        std::cerr << "no game symbols read from " << argv[2] << " with " << argv[1] << "\n";
        return 2;
    }
    // Source text by file name, to tell a constant from a value.
    std::map<std::string, std::string> sources;
    for (const auto& f : fs::recursive_directory_iterator(argv[3])) {
        const auto ext = f.path().extension();
        if (f.is_regular_file() && (ext == ".h" || ext == ".cpp")) sources[f.path().filename().string()] += Read(f.path());
    }
    std::set<std::string> reported;
    int findings = 0, constants = 0;
    for (const auto& s : symbols) {
        if (!reported.insert(s.name).second) continue;
        const std::string name = LastName(s.name);
        // Its own file and its header: a constant declares itself there.
        std::string stem = s.object.substr(0, s.object.find('.'));
        const std::string text = sources[stem + ".cpp"] + sources[stem + ".h"];
        const std::regex constant(R"(\b(const|constexpr)\b[^;(){}]*\b)" + name + R"(\b\s*(=|\{|\[|;))");
        if (std::regex_search(text, constant)) {
            constants++;
            continue;
        }
        findings++;
        std::cout << s.object << ": " << s.name << "\n";
    }
    if (findings) {
        std::cout << findings << " writable static(s) in the game outside the run: keep the value in the run "
                  << "(engine::RunSlot, engine::RunValue) or make it a constant.\n";
        return 1;
    }
    std::cout << "no writable static data in the game outside the run (" << constants
              << " constant tables built at start-up)\n";
    return 0;
}
