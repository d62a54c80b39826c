/*
 * Reads, checks and writes bundles of named assets. Loading checks the header, the sizes and the
 * checksums before it walks the table, and one failed check gives up the whole bundle. After that
 * the raw bytes stay in one string, entries are offsets into it, and typed assets are decoded on
 * first request and cached. One mutex guards bytes, cache and unloaded flag. The writer applies
 * the same name and size limits as it collects entries, then builds header, table and data in one
 * string.
 */
#include "engine/res/AssetBundle.h"

#include <array>
#include <set>

#include "engine/core/Log.h"
#include "engine/res/Files.h"

namespace engine {

namespace {

constexpr std::string_view kMagic = "EMBX";
// The size of a table record without its name: length, kind, offset and size, 19 bytes. A
// five-letter name makes a record of 24.
constexpr size_t kRecordFixedBytes = 2 + 1 + 8 + 8;

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Reads little-endian integers and fails (rather than reading past the end) on short data.
class Reader {
public:
    Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Take(size_t n, std::string_view& out) {
        // Compares with what is left instead of adding to pos_, which could wrap for a huge n.
        // pos_ never passes the end, so the subtraction cannot wrap.
        if (bytes_.size() - pos_ < n) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    template <typename U>
    bool Read(U& out) {
        std::string_view raw;
        if (!Take(sizeof(U), raw)) return false;
        U v = 0;
        // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the
        // higher bits. Bytes 2C 01 read as a u16 give 0x2C + 0x100 = 300.
        for (size_t i = 0; i < sizeof(U); ++i)
            v |= static_cast<U>(static_cast<unsigned char>(raw[i])) << (8 * i);
        out = v;
        return true;
    }
    size_t pos() const { return pos_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// The counterpart of Reader::Read. The argument's type decides how many bytes go out, so the casts
// in Build are part of the file format.
template <typename U>
void Put(std::string& out, U v) {
    for (size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Shared by loader and writer, so the writer cannot accept a name that the loader refuses. The
// length limit also keeps the name size within its u16 field.
bool NameOk(std::string_view name) {
    return !name.empty() && name.size() <= AssetBundle::kMaxNameLength &&
           name.find('\0') == std::string_view::npos;
}

std::shared_ptr<AssetBundle> Refuse(std::string_view why) {
    Log::Errorf("AssetBundle: refused a damaged bundle: ", why);
    return nullptr;
}

}  // namespace

// The inversions at the start and end cancel out between chained calls, so Crc32(b, Crc32(a))
// equals the checksum of a followed by b. Build relies on this.
uint32_t AssetBundle::Crc32(std::string_view bytes, uint32_t crc) {
    static const auto table = MakeCrcTable();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file, kHeaderSize + kMaxTableBytes + kMaxDataBytes);
    if (!bytes) {
        Log::Errorf("AssetBundle: cannot read ", file.string());
        return nullptr;
    }
    return LoadFromMemory(std::move(*bytes));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes) {
    Reader in(bytes);
    std::string_view magic;
    uint32_t version, count, tableSize, dataCrc, headerCrc;
    uint64_t dataSize;
    if (!in.Take(4, magic) || !in.Read(version) || !in.Read(count) || !in.Read(tableSize) ||
        !in.Read(dataSize) || !in.Read(dataCrc) || !in.Read(headerCrc))
        return Refuse("shorter than its header");
    if (magic != kMagic) return Refuse("not a bundle file");
    // Covers the header fields before this checksum: 4 + 4 + 4 + 4 + 8 + 4 = 28 bytes.
    if (Crc32(std::string_view(bytes).substr(0, 28)) != headerCrc) return Refuse("header checksum mismatch");
    if (version != kVersion) return Refuse("format version " + std::to_string(version) + " is not supported");
    if (count > kMaxEntries || tableSize > kMaxTableBytes || dataSize > kMaxDataBytes)
        return Refuse("sizes beyond the limits");
    // All three are capped, so the sum cannot overflow.
    uint64_t expected = kHeaderSize + uint64_t{tableSize} + dataSize;
    if (bytes.size() < expected) return Refuse("truncated");
    if (bytes.size() > expected) return Refuse("longer than its header says");
    if (Crc32(std::string_view(bytes).substr(kHeaderSize)) != dataCrc)
        return Refuse("content checksum mismatch");
    // Turns away an impossible count before the loop: 100 entries need at least 1900 bytes of
    // table.
    if (uint64_t{count} * kRecordFixedBytes > tableSize) return Refuse("table too small for its entries");

    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    Reader table(std::string_view(bytes).substr(kHeaderSize, tableSize));
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t nameLength;
        std::string_view name;
        uint8_t kind;
        uint64_t offset, size;
        if (!table.Read(nameLength) || !table.Take(nameLength, name) || !table.Read(kind) ||
            !table.Read(offset) || !table.Read(size))
            return Refuse("table cut short");
        if (!NameOk(name)) return Refuse("bad entry name");
        if (kind > static_cast<uint8_t>(AssetKind::Font)) return Refuse("unknown entry kind");
        // Written as a subtraction because offset + size could wrap. With 100 data bytes, offset
        // 90 and size 20 fail since only 10 are left; an empty entry at offset 100 passes.
        if (offset > dataSize || size > dataSize - offset) return Refuse("entry outside the data");
        if (!bundle->entries_.emplace(std::string(name), Entry{static_cast<AssetKind>(kind), offset, size})
                 .second)
            return Refuse("duplicate entry name");
    }
    if (table.pos() != tableSize) return Refuse("table longer than its entries");
    bundle->dataStart_ = kHeaderSize + tableSize;
    // Moved last, because the readers and the names they returned are views into this string. The
    // map holds its own copies of the names.
    bundle->bytes_ = std::move(bytes);
    return bundle;
}

bool AssetBundle::Contains(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entries_.find(name) != entries_.end();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

std::optional<AssetKind> AssetBundle::GetKind(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.kind;
}

// The view points into the bundle's own bytes and is not protected once the lock is gone: it must
// not be used after Unload or after the bundle is destroyed.
std::optional<std::string_view> AssetBundle::GetBytes(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end() || unloaded_) return std::nullopt;
    return std::string_view(bytes_).substr(dataStart_ + it->second.offset, it->second.size);
}

// The lock is held while the factory runs, so Unload cannot free the bytes under it and two
// threads asking for one asset decode it once. A factory must therefore not call back into the
// same bundle.
std::shared_ptr<void> AssetBundle::LoadUntyped(std::type_index type, std::string_view name, Factory factory) {
    std::lock_guard lock(mutex_);
    if (unloaded_) {
        Log::Warningf("AssetBundle: '", name, "' asked for after the bundle was unloaded");
        return nullptr;
    }
    // The type is part of the key, so one entry can be cached as several types and LoadAsset's
    // static cast always matches what was stored.
    auto key = std::make_pair(type, std::string(name));
    if (auto hit = loaded_.find(key); hit != loaded_.end()) return hit->second;
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Log::Warningf("AssetBundle: no asset '", name, "'");
        return nullptr;
    }
    std::string_view data = std::string_view(bytes_).substr(dataStart_ + it->second.offset, it->second.size);
    // The asset is named after the file part without folder or extension: "ui/button.png" becomes
    // "button". A failed decode is not cached, so the next request tries again.
    auto asset = factory(std::filesystem::path(std::string(name)).stem().string(), data, it->second.kind);
    if (!asset) {
        Log::Warningf("AssetBundle: '", name, "' cannot be loaded as the type asked for");
        return nullptr;
    }
    loaded_[key] = asset;
    return asset;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> dropped;
    {
        std::lock_guard lock(mutex_);
        unloaded_ = true;
        // Swapping with an empty string gives the memory back; clear() could keep the capacity.
        std::string().swap(bytes_);
        if (unloadAllLoadedObjects) dropped.swap(loaded_);
    }
    // `dropped` is released here, outside the lock.
}

bool AssetBundle::isUnloaded() const {
    std::lock_guard lock(mutex_);
    return unloaded_;
}

bool AssetBundleWriter::Add(std::string name, std::string bytes, AssetKind kind) {
    if (!NameOk(name)) {
        Log::Warningf("AssetBundleWriter: bad entry name '", name, "'");
        return false;
    }
    for (const auto& e : entries_) {
        if (e.name == name) {
            Log::Warningf("AssetBundleWriter: '", name, "' was added twice");
            return false;
        }
    }
    uint64_t record = kRecordFixedBytes + name.size();
    // dataBytes_ never exceeds the limit, so the subtraction cannot wrap. The totals change only
    // after this check, so a refused entry leaves the writer as it was.
    if (entries_.size() >= AssetBundle::kMaxEntries ||
        bytes.size() > AssetBundle::kMaxDataBytes - dataBytes_ ||
        tableBytes_ + record > AssetBundle::kMaxTableBytes) {
        Log::Warningf("AssetBundleWriter: '", name, "' does not fit in a bundle");
        return false;
    }
    dataBytes_ += bytes.size();
    tableBytes_ += record;
    entries_.push_back({std::move(name), std::move(bytes), kind});
    return true;
}

bool AssetBundleWriter::AddFile(std::string name, const std::filesystem::path& file, AssetKind kind) {
    auto bytes = Files::ReadAll(file, AssetBundle::kMaxDataBytes);
    if (!bytes) {
        Log::Warningf("AssetBundleWriter: cannot read ", file.string());
        return false;
    }
    return Add(std::move(name), std::move(*bytes), kind);
}

std::string AssetBundleWriter::Build() const {
    std::string table, data;
    for (const auto& e : entries_) {
        Put(table, static_cast<uint16_t>(e.name.size()));
        table += e.name;
        Put(table, static_cast<uint8_t>(e.kind));
        // The data gathered so far is this entry's offset, so it must be written before the bytes
        // are appended. Entries of 10 and 5 bytes get offsets 0 and 10.
        Put(table, static_cast<uint64_t>(data.size()));
        Put(table, static_cast<uint64_t>(e.bytes.size()));
        data += e.bytes;
    }
    std::string out(kMagic);
    Put(out, AssetBundle::kVersion);
    Put(out, static_cast<uint32_t>(entries_.size()));
    Put(out, static_cast<uint32_t>(table.size()));
    Put(out, static_cast<uint64_t>(data.size()));
    Put(out, AssetBundle::Crc32(data, AssetBundle::Crc32(table)));
    // At this point `out` holds exactly the 28 bytes that the loader checks, so nothing may be
    // added to the header before this line.
    Put(out, AssetBundle::Crc32(out));
    return out + table + data;
}

bool AssetBundleWriter::WriteFile(const std::filesystem::path& file) const {
    return Files::WriteAtomic(file, Build());
}

}  // namespace engine
