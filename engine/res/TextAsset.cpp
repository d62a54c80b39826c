/*
 * Holds a file or a bundle entry as one unchanged blob of bytes; a byte-order mark is skipped only
 * when the contents are asked for as text.
 */
#include "engine/res/TextAsset.h"

#include <array>

#include "engine/res/Files.h"

namespace engine {

std::string_view TextAsset::text() const {
    // A view into bytes_, not a copy: it must not outlive this asset.
    std::string_view t = bytes_;
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    return t;
}

std::span<const std::string_view> TextAsset::ResourceExtensions() {
    static constexpr std::array<std::string_view, 5> kExtensions{".txt", ".xml", ".json", ".bytes", ".csv"};
    return kExtensions;
}

std::shared_ptr<TextAsset> TextAsset::LoadResource(const std::string& name,
                                                   const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file);
    if (!bytes) return nullptr;
    return std::make_shared<TextAsset>(name, std::move(*bytes));
}

std::shared_ptr<TextAsset> TextAsset::FromBundleEntry(std::string name, std::string_view bytes, AssetKind) {
    return std::make_shared<TextAsset>(std::move(name), std::string(bytes));
}

}  // namespace engine
