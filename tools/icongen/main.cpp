// icongen: renders the game's SVG icon to the PNG sizes of the desktop's icon theme.
// Usage: icongen ICON.svg OUT_DIR SIZE... (writes OUT_DIR/<size>x<size>/apps/emblemix.png)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icongen ICON.svg OUT_DIR SIZE...\n");
        return 2;
    }
    std::string svg = argv[1];
    std::filesystem::path out = argv[2];
    int status = 0;
    for (int i = 3; i < argc; i++) {
        int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "icongen: bad size '%s'\n", argv[i]);
            return 2;
        }
        SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
        SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface) {
            std::fprintf(stderr, "icongen: cannot render %s: %s\n", svg.c_str(), IMG_GetError());
            return 1;
        }
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path dir = out / name / "apps";
        std::filesystem::create_directories(dir);
        std::filesystem::path tmp = dir / "emblemix.png.tmp";
        // Written whole, then renamed: a cut build never leaves half an icon.
        if (IMG_SavePNG(surface, tmp.c_str()) != 0) {
            std::fprintf(stderr, "icongen: cannot write %s: %s\n", tmp.c_str(), IMG_GetError());
            status = 1;
        } else {
            std::filesystem::rename(tmp, dir / "emblemix.png");
        }
        SDL_FreeSurface(surface);
    }
    return status;
}
