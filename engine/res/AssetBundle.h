#pragma once
// Asset bundles: named assets packed in one file, for content that is downloaded.
// Everything in a bundle file is checked before use (it may be truncated or damaged
// on the way); a bad file gives nullptr and an error line, never a crash.
//
// File format, all integers little-endian:
//   header, 32 bytes:
//     0  "EMBX"
//     4  u32  format version (1)
//     8  u32  entry count                  (at most kMaxEntries)
//     12 u32  table size in bytes          (at most kMaxTableBytes)
//     16 u64  data size in bytes           (at most kMaxDataBytes)
//     24 u32  CRC-32 of table and data     (IEEE, as zlib computes it)
//     28 u32  CRC-32 of header bytes 0..27
//   table, one record per entry:
//     u16 name length (1..kMaxNameLength), name (UTF-8, no NUL), u8 kind (AssetKind),
//     u64 offset (from the start of the data), u64 size
//   data
// The file is exactly header + table + data long; names are unique; every entry lies
// inside the data.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// What an entry holds; stored as one byte, so the numbers are part of the format.
enum class AssetKind : uint8_t { Binary = 0, Text = 1, Sprite = 2, Audio = 3, Font = 4 };

class AssetBundle {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 32;
    static constexpr uint32_t kMaxEntries = 100000;
    static constexpr uint32_t kMaxTableBytes = 64u << 20;
    static constexpr uint64_t kMaxDataBytes = uint64_t{1} << 30;
    static constexpr size_t kMaxNameLength = 1024;

    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes);

    bool Contains(std::string_view name) const;
    // Sorted.
    std::vector<std::string> GetAllAssetNames() const;
    std::optional<AssetKind> GetKind(std::string_view name) const;
    // The entry's raw bytes; empty after Unload or for unknown names.
    std::optional<std::string_view> GetBytes(std::string_view name) const;

    // The entry as a T (TextAsset, Sprite, Font, AudioClip...), cached per name.
    // nullptr with a warning when it is missing, of another kind, or fails to decode.
    // T provides `static std::shared_ptr<T> FromBundleEntry(std::string name,
    // std::string_view bytes, AssetKind kind)`.
    template <typename T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::static_pointer_cast<T>(LoadUntyped(typeid(T), name, &Make<T>));
    }

    // Frees the bundle's data; LoadAsset gives nullptr from then on. Assets already
    // loaded are shared objects and stay valid for whoever holds them, whatever the
    // flag; with `unloadAllLoadedObjects` the bundle also forgets its cached ones now
    // rather than when it is destroyed.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const;

    static uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

private:
    struct Entry {
        AssetKind kind;
        uint64_t offset, size;
    };
    using Factory = std::shared_ptr<void> (*)(std::string name, std::string_view bytes, AssetKind kind);

    template <typename T>
    static std::shared_ptr<void> Make(std::string name, std::string_view bytes, AssetKind kind) {
        return T::FromBundleEntry(std::move(name), bytes, kind);
    }
    std::shared_ptr<void> LoadUntyped(std::type_index type, std::string_view name, Factory factory);

    mutable std::mutex mutex_;
    std::string bytes_;
    size_t dataStart_ = 0;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded_;
    bool unloaded_ = false;
};

// Builds bundle files (the content tool, tests).
class AssetBundleWriter {
public:
    // False (with a warning) for an empty, too long or duplicate name, or too much data.
    bool Add(std::string name, std::string bytes, AssetKind kind);
    bool AddFile(std::string name, const std::filesystem::path& file, AssetKind kind);
    size_t count() const { return entries_.size(); }

    std::string Build() const;
    // Written whole or not at all.
    bool WriteFile(const std::filesystem::path& file) const;

private:
    struct Entry {
        std::string name;
        std::string bytes;
        AssetKind kind;
    };
    std::vector<Entry> entries_;
    uint64_t dataBytes_ = 0;
    uint64_t tableBytes_ = 0;
};

}  // namespace engine
