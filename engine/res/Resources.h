#pragma once
// Resources: assets by path under the resources root, like "Level/English" or
// "UI/button". The extension is left out; each asset type lists the ones it tries, in
// order. A path that names the extension ("Level/English.txt") works too. If the exact
// spelling is not found, a case-insensitive match is tried, since content written for
// case-blind platforms refers to files that way.
//
// Loaded assets are cached and shared; UnloadUnusedAssets drops those nobody holds.
// A missing asset gives nullptr and one warning per path. Paths come from content
// files, so anything absolute or with ".." is refused with an error line.
//
// An asset type T takes part by providing
//   static std::span<const std::string_view> ResourceExtensions();   // ".txt", ...
//   static std::shared_ptr<T> LoadResource(const std::string& name,  // name: file stem
//                                          const std::filesystem::path& file);
// and optionally `static std::shared_ptr<T> MissingResource(std::string_view path)`,
// a stand-in returned when nothing is found (fonts fall back to the default font).
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

template <typename T>
concept ResourceType = requires(const std::string& name, const std::filesystem::path& file) {
    { T::ResourceExtensions() } -> std::convertible_to<std::span<const std::string_view>>;
    { T::LoadResource(name, file) } -> std::same_as<std::shared_ptr<T>>;
};

class Resources {
public:
    template <ResourceType T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto asset =
            std::static_pointer_cast<T>(LoadUntyped(typeid(T), path, T::ResourceExtensions(), &LoadAs<T>));
        if constexpr (requires { T::MissingResource(path); }) {
            if (!asset) return T::MissingResource(path);
        }
        return asset;
    }

    // Every asset of type T in `folder` and its subfolders, sorted by name (then by
    // path). "" is the whole root. Where one name has several files ("a.svg", "a.png")
    // the first extension in T's list wins, as Load would choose.
    template <ResourceType T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : ListAssets(folder, T::ResourceExtensions())) {
            if (auto asset = std::static_pointer_cast<T>(
                    LoadUntyped(typeid(T), path, T::ResourceExtensions(), &LoadAs<T>)))
                out.push_back(std::move(asset));
        }
        return out;
    }

    // Drops cached assets that only the cache still holds.
    static void UnloadUnusedAssets();
    // Drops every cached asset (holders keep theirs) and the missing-path memory.
    static void ClearCache();

    // True for relative paths without "..", NUL or a leading '/'.
    static bool IsSafePath(std::string_view path);
    // The file Load would read for `path` with these extensions, or nullopt.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::span<const std::string_view> extensions);
    // Resource paths ("UI/button", no extension) of the assets LoadAll would return.
    static std::vector<std::string> ListAssets(std::string_view folder,
                                               std::span<const std::string_view> extensions);

private:
    using Loader = std::shared_ptr<void> (*)(const std::string& name, const std::filesystem::path& file);

    template <typename T>
    static std::shared_ptr<void> LoadAs(const std::string& name, const std::filesystem::path& file) {
        return T::LoadResource(name, file);
    }

    static std::shared_ptr<void> LoadUntyped(std::type_index type, std::string_view path,
                                             std::span<const std::string_view> extensions, Loader loader);
};

}  // namespace engine
