#pragma once
// The three folders the game reads and writes:
//   resources root        built-in assets (the build copies them to <build>/resources;
//                         `--resources DIR` overrides), read by Resources::Load
//   streaming assets      bulk read-only content (`--streaming-assets DIR`;
//                         default <resources root>/StreamingAssets)
//   persistent data       the player's saves, store and caches (`--data-dir DIR`;
//                         default $XDG_DATA_HOME/emblemix or ~/.local/share/emblemix),
//                         created the first time it is asked for
// The command line is parsed elsewhere; it calls the setters before anything loads.
// The folders belong to the current run: a new Runtime starts from the defaults.
#include <filesystem>

namespace engine {

class Paths {
public:
    // Also drops every cached resource: they came from the old root.
    static void SetResourcesRoot(std::filesystem::path dir);
    static void SetStreamingAssetsPath(std::filesystem::path dir);
    static void SetPersistentDataPath(std::filesystem::path dir);

    static std::filesystem::path resourcesRoot();
    static std::filesystem::path streamingAssetsPath();
    static std::filesystem::path persistentDataPath();
};

}  // namespace engine
