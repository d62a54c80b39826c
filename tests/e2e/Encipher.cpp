// Enciphers a plain level document with the game's own cipher into the form the game
// reads from its resources, so end-to-end runs can bring level lists of their own.
// Usage: e2e_encipher SETTINGS_JSON PLAIN_FILE OUT_FILE
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/app/Settings.h"
#include "engine/core/Runtime.h"
#include "game/boot/TextJiami.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: e2e_encipher SETTINGS_JSON PLAIN_FILE OUT_FILE\n";
        return 2;
    }
    engine::Runtime rt;  // holds the settings the cipher reads
    if (!engine::Settings::LoadFile(argv[1])) {
        std::cerr << "e2e_encipher: cannot read the settings " << argv[1] << "\n";
        return 1;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!in && !in.eof()) {
        std::cerr << "e2e_encipher: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::string stored = emblemix::TextJiami::EncryptForStorage(text);
    if (stored.empty() || emblemix::TextJiami::Decrypt(stored) != text) {
        std::cerr << "e2e_encipher: " << argv[2] << " does not encipher\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << stored;
    return out ? 0 : 1;
}
