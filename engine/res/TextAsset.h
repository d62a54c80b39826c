#pragma once
// A text or binary file loaded as one blob: level tables, localization, JSON records.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/res/AssetBundle.h"

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& name() const { return name_; }
    // The file exactly as stored.
    const std::string& bytes() const { return bytes_; }
    // The contents as text, without a UTF-8 byte-order mark (editors add one; parsers choke).
    std::string_view text() const;

    static std::span<const std::string_view> ResourceExtensions();
    static std::shared_ptr<TextAsset> LoadResource(const std::string& name,
                                                   const std::filesystem::path& file);

    // Any kind of entry reads as its bytes.
    static std::shared_ptr<TextAsset> FromBundleEntry(std::string name, std::string_view bytes,
                                                      AssetKind kind);

private:
    std::string name_;
    std::string bytes_;
};

}  // namespace engine
