#pragma once
// Font: a TrueType/OpenType file, opened at whatever pixel sizes the text needs.
// Resources::Load<Font>("Fonts/ARLRDBD") tries .ttf and .otf; a font that is missing
// falls back to the default font (one warning per name), so text still shows.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "engine/res/AssetBundle.h"

namespace engine {

class Font {
public:
    // The file the default font is read from: resources/Fonts first, then the
    // system's DejaVu folder.
    static constexpr std::string_view kDefaultFileName = "DejaVuSans-Bold.ttf";
    static constexpr std::string_view kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

    // nullptr with a warning when the bytes are not a font.
    static std::shared_ptr<Font> FromMemory(std::string name, std::string bytes);
    static std::shared_ptr<Font> FromFile(const std::filesystem::path& file);
    // The shared default font; nullptr (with an error, once) when no copy is found.
    static std::shared_ptr<Font> Default();

    // Closes every size opened by any live font (they reopen when asked again). The
    // engine calls it before SDL_ttf shuts down: fonts held until exit (the default one,
    // cached resources) would otherwise never be closed.
    static void CloseAll();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    // The font opened at `pixelSize` (clamped to 1..1000), cached; owned by this Font,
    // valid as long as it lives. nullptr with a warning if SDL_ttf fails.
    TTF_Font* AtSize(int pixelSize);

    static std::span<const std::string_view> ResourceExtensions();
    static std::shared_ptr<Font> LoadResource(const std::string& name, const std::filesystem::path& file);
    static std::shared_ptr<Font> MissingResource(std::string_view path);

    static std::shared_ptr<Font> FromBundleEntry(std::string name, std::string_view bytes, AssetKind kind);

private:
    Font(std::string name, std::string bytes);
    void CloseSizes();

    std::string name_;
    std::string bytes_;  // SDL_ttf reads from here for the fonts' whole lives
    std::mutex mutex_;
    std::map<int, TTF_Font*> sizes_;
};

}  // namespace engine
