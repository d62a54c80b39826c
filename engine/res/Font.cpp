/*
 * Keeps a font file's bytes in memory and opens them with SDL_ttf once per pixel size, on demand.
 * Files, resources and bundle entries all pass through FromMemory, which checks the leading tag
 * before a Font exists. Each Font registers itself in a process-wide set so that CloseAll can
 * close the open sizes while SDL_ttf is still running. The default font is looked up once and then
 * shared.
 */
#include "engine/res/Font.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"

namespace engine {

namespace {

bool EnsureTtf() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        // Accepts a library that is already running. The outcome is kept, so a failed start is not
        // tried again.
        ok = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!ok) Log::Errorf("Font: SDL_ttf failed to start: ", TTF_GetError());
    });
    return ok;
}

// The run's default font, read from its resources root on first use.
struct DefaultFontState : Service {
    std::mutex mutex;
    std::shared_ptr<Font> font;
    // Remembers a failed search, so later calls return null without searching or logging again.
    bool failed = false;
};

// TrueType, OpenType and font collections start with one of these.
bool LooksLikeFont(std::string_view bytes) {
    if (bytes.size() < 12) return false;
    std::string_view tag = bytes.substr(0, 4);
    // The first tag needs its explicit length: it begins with a NUL, so a plain literal would
    // become an empty view.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

// Every live font, so CloseAll can reach the ones kept in statics.
struct LiveFonts {
    std::mutex mutex;
    std::set<Font*> fonts;
};
LiveFonts& Live() {
    static LiveFonts* live = new LiveFonts();  // outlives fonts destroyed at exit
    return *live;
}

}  // namespace

Font::Font(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    live.fonts.insert(this);
}

// Pointers handed out by AtSize are invalid afterwards. Holding the set's lock makes a font being
// destroyed wait in its destructor, so no pointer in the loop dangles.
void Font::CloseAll() {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    for (Font* font : live.fonts) font->CloseSizes();
}

void Font::CloseSizes() {
    std::lock_guard lock(mutex_);
    if (TTF_WasInit())
        for (auto& [size, ttf] : sizes_) TTF_CloseFont(ttf);
    sizes_.clear();
}

std::shared_ptr<Font> Font::FromMemory(std::string name, std::string bytes) {
    if (!LooksLikeFont(bytes)) {
        Log::Warningf("Font '", name, "': not a font file");
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(bytes)));
}

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file, std::uintmax_t{64} << 20);
    if (!bytes) return nullptr;
    return FromMemory(file.stem().string(), std::move(*bytes));
}

std::shared_ptr<Font> Font::Default() {
    auto& s = Runtime::Current().Service<DefaultFontState>();
    std::lock_guard lock(s.mutex);
    if (s.font || s.failed) return s.font;
    for (const auto& dir :
         {Paths::resourcesRoot() / "Fonts", std::filesystem::path(std::string(kSystemFontDir))}) {
        std::error_code ec;
        auto file = dir / kDefaultFileName;
        // A file that exists but is not accepted as a font leaves s.font null, and the search goes
        // on to the next folder.
        if (std::filesystem::is_regular_file(file, ec) && (s.font = FromFile(file))) return s.font;
    }
    s.failed = true;
    Log::Errorf("Font: no default font (", kDefaultFileName, ") in the resources or the system fonts");
    return nullptr;
}

Font::~Font() {
    {
        // This lock ends before CloseSizes takes the font's own, so the two are never nested in
        // the opposite order to CloseAll.
        auto& live = Live();
        std::lock_guard lock(live.mutex);
        live.fonts.erase(this);
    }
    // After TTF_Quit the sizes cannot be closed; CloseAll ran before it.
    CloseSizes();
}

TTF_Font* Font::AtSize(int pixelSize) {
    // Clamped before the lookup, so sizes 0 and 1 share one cached font, as do 1000 and 1500. The
    // Font owns the result; callers must not close it.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    std::lock_guard lock(mutex_);
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    // SDL reads from bytes_ without copying, so the string must stay unchanged while any size is
    // open. The 1 in the next call makes SDL_ttf close `rw`, also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* ttf = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!ttf) {
        Log::Warningf("Font '", name_, "': cannot open at ", pixelSize, " px: ", TTF_GetError());
        return nullptr;
    }
    sizes_[pixelSize] = ttf;
    return ttf;
}

std::span<const std::string_view> Font::ResourceExtensions() {
    static constexpr std::array<std::string_view, 2> kExtensions{".ttf", ".otf"};
    return kExtensions;
}

std::shared_ptr<Font> Font::LoadResource(const std::string& name, const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file, std::uintmax_t{64} << 20);
    if (!bytes) return nullptr;
    return FromMemory(name, std::move(*bytes));
}

std::shared_ptr<Font> Font::MissingResource(std::string_view) {
    // Resources has already said which name was missing.
    return Default();
}

std::shared_ptr<Font> Font::FromBundleEntry(std::string name, std::string_view bytes, AssetKind kind) {
    if (kind != AssetKind::Font && kind != AssetKind::Binary) return nullptr;
    // Copies the bytes, because the view belongs to the bundle and ends with its Unload.
    return FromMemory(std::move(name), std::string(bytes));
}

}  // namespace engine
