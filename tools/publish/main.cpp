// publish: writes the folders the game's content server serves, from the maker's lists.
//
//   publish levels --list corrections.json --out server/
//   publish promo --list promo.json --out server/
//   publish serve --dir server/ [--host 127.0.0.1] [--port N] [--port-file FILE]
//
// The output is plain files: serve the folder with any static web server (see the README).
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tools/publish/Publish.h"

namespace {

struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(const publish::Args&);
    std::vector<std::string_view> flags;
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"levels",
         "levels --list FILE --out DIR\n"
         "    corrected levels: DIR/<app version>/ServerConfig and the pictures beside it",
         publish::RunLevels,
         {"--list", "--out"}},
        {"promo",
         "promo --list FILE --out DIR\n"
         "    a promotion list: DIR/WordServer/CrossPromote_Quillory/PushConfig and the tile bundles",
         publish::RunPromo,
         {"--list", "--out"}},
        {"serve",
         "serve --dir DIR [--host 127.0.0.1] [--port N] [--port-file FILE]\n"
         "    serves DIR on a local port (0, the default, takes a free one) until stopped",
         publish::RunServe,
         {"--dir", "--host", "--port", "--port-file"}},
    };
    return commands;
}

int Usage(std::ostream& out) {
    out << "usage: publish COMMAND [FLAGS]\n";
    for (const Command& c : Commands()) out << "  publish " << c.usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    engine::Runtime rt;  // the engine's decoders log through the run
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h")
        return Usage(args.empty() ? std::cerr : std::cout);
    for (const Command& c : Commands()) {
        if (args[0] != c.name) continue;
        try {
            return c.run(publish::ParseArgs(std::span(args).subspan(1), c.flags));
        } catch (const std::exception& e) {
            std::cerr << "publish " << c.name << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "publish: unknown command \"" << args[0] << "\"\n";
    return Usage(std::cerr);
}
