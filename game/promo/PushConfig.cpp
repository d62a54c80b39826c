/*
 * Turns text and bytes from outside into checked values. PushConfig::Parse reads the configuration
 * member by member through Take, refusing the whole document for a bad top-level value but
 * dropping just the entry for a bad list item. ToJson writes the same members back. The tile
 * bundle functions mirror each other: Build accepts what Read will later accept, and both judge a
 * picture by its leading bytes and by decoding it. Failures come back as an empty optional, so
 * callers must test the result before use.
 */
#include "game/promo/PushConfig.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/res/AssetBundle.h"
#include "engine/res/Sprite.h"

using engine::Log;
using nlohmann::json;

namespace emblemix::Server::Data {

namespace {

// A missing or mistyped member keeps its default, as the server's older documents lack some.
// A number that does not fit its field (1e20 coins, a fraction where a count is meant) is
// another matter: the document says something the game cannot hold, so it is refused.
// Returns false, with the reason in `why`, for such a number.
template <typename T>
bool Take(const json& from, const char* key, T& out, std::string& why) {
    // A missing member counts as success and leaves `out` as the caller set it, so the defaults in
    // the structs decide.
    auto it = from.find(key);
    if (it == from.end()) return true;
    // bool needs its own branch ahead of the numbers, since it is an arithmetic type too. A JSON 1
    // for a bool is a mistyped member here and leaves the default.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else if (it->is_number()) {
        std::optional<T> v;
        if constexpr (std::is_floating_point_v<T>) {
            v = engine::jsonnumbers::Float(*it);
        } else {
            // The limits are those of the field's own type, so the cast below cannot change the
            // value.
            if (auto n = engine::jsonnumbers::Whole(*it, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
                v = static_cast<T>(*n);
        }
        if (!v) {
            // For a minPushCount of 2.5 the reason reads: "minPushCount" is 2.5, not a number it
            // can hold.
            why = std::string("\"") + key + "\" is " + it->dump() + ", not a number it can hold";
            return false;
        }
        out = *v;
    }
    return true;
}

template <typename T>
void Take(const json& from, const char* key, T& out) {
    // Serves the string and bool members, for which the other Take has no failing path, so the
    // dropped result and reason lose nothing.
    std::string ignored;
    Take(from, key, out, ignored);
}

}  // namespace

std::optional<PushConfig> PushConfig::Parse(std::string_view text, long long maxAssetSize) {
    // The mark is three bytes long and has to go before parsing.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // With exceptions switched off, a syntax error gives a discarded value, which the next test
    // catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warningf("PushConfig: not a configuration document");
        return std::nullopt;
    }
    PushConfig c;
    std::string why;
    // The chain stops at the first number that does not fit, so `why` names that member and the
    // later ones stay unread.
    bool ok = Take(doc, "minPushCount", c.minPushCount, why) && Take(doc, "PushMode_random", c.PushMode_random, why) &&
              Take(doc, "PushMode_Install", c.PushMode_Install, why);
    // A PanelSetting that is missing or not an object leaves the geometry at zero and does not
    // refuse the document. Testing `ok` first keeps an earlier failure from being overwritten.
    if (auto p = doc.find("PanelSetting"); ok && p != doc.end() && p->is_object()) {
        PanelSetting& s = c.panelSetting;
        ok = Take(*p, "PanelWidth", s.PanelWidth, why) && Take(*p, "PanelHeight", s.PanelHeight, why) &&
             Take(*p, "ItemWidth", s.ItemWidth, why) && Take(*p, "ItemHeight", s.ItemHeight, why) &&
             Take(*p, "SpacingWidth", s.SpacingWidth, why) && Take(*p, "SpaceHeight", s.SpaceHeight, why);
    }
    if (!ok) {
        Log::Warningf("PushConfig: refused the configuration: ", why);
        return std::nullopt;
    }
    auto list = doc.find("PushList");
    if (list != doc.end() && !list->is_array()) {
        // Not an empty list: taken for one, it would replace a good cached list with nothing.
        Log::Warningf("PushConfig: refused the configuration: \"PushList\" holds ", list->type_name(),
                      ", not a list");
        return std::nullopt;
    }
    // A document without a PushList is still a configuration, with nothing to promote.
    if (list != doc.end()) {
        for (const json& e : *list) {
            if (!e.is_object()) continue;
            PushItem item;
            // Read first, so that the log lines below can name the entry.
            Take(e, "packageName", item.packageName);
            // `ok` is left alone here: an unfit size costs this entry its place, and the rest of
            // the list goes on.
            if (!Take(e, "assetSize", item.assetSize, why)) {
                Log::Warningf("PushConfig: skipped ", item.packageName, ": ", why);
                continue;
            }
            Take(e, "PushMode_Install", item.PushMode_Install);
            if (!PushUtil::IsSafeName(item.packageName)) {
                Log::Warningf("PushConfig: skipped an entry with the unsafe package name \"",
                              item.packageName, "\"");
                continue;
            }
            // The lower bound also catches an entry without assetSize, whose default is 0. The
            // upper bound matters later, when the size becomes the limit of the tile's download.
            if (item.assetSize <= 0 || item.assetSize > maxAssetSize) {
                Log::Warningf("PushConfig: skipped ", item.packageName, ": assetSize ", item.assetSize,
                              " is not between 1 and ", maxAssetSize);
                continue;
            }
            c.PushList.push_back(std::move(item));
        }
    }
    return c;
}

std::string PushConfig::ToJson() const {
    // Made an array explicitly: an empty list must come out as [], because a plain json value
    // would be null, and Parse refuses a PushList that is not a list.
    json list = json::array();
    for (const PushItem& i : PushList)
        list.push_back({{"packageName", i.packageName},
                        {"assetSize", i.assetSize},
                        {"PushMode_Install", i.PushMode_Install}});
    const PanelSetting& s = panelSetting;
    // A braced list of pairs that each start with a string becomes a JSON object. The keys must
    // match the ones Parse looks up, or a value falls back to its default when read again.
    json doc = {{"PushList", list},
                {"PanelSetting",
                 {{"PanelWidth", s.PanelWidth},
                  {"PanelHeight", s.PanelHeight},
                  {"ItemWidth", s.ItemWidth},
                  {"ItemHeight", s.ItemHeight},
                  {"SpacingWidth", s.SpacingWidth},
                  {"SpaceHeight", s.SpaceHeight}}},
                {"minPushCount", minPushCount},
                {"PushMode_random", PushMode_random},
                {"PushMode_Install", PushMode_Install}};
    return doc.dump(2) + "\n";
}

}  // namespace emblemix::Server::Data

namespace emblemix::PushUtil {

bool IsSafeName(std::string_view name) {
    // The test for empty comes first because front() needs at least one character.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    // Dots are allowed singly, as in "com.example.app", so a pair has to be looked for on its own:
    // "a..b" is refused.
    if (name.find("..") != std::string_view::npos) return false;
    for (char ch : name) {
        // Spelled out as ASCII ranges, so the answer does not depend on the locale. Slashes,
        // backslashes, spaces and non-ASCII bytes all fall outside them.
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '.' || ch == '_' || ch == '-';
        if (!ok) return false;
    }
    return true;
}

namespace tilebundle {

namespace {

// The picture's file name by its leading bytes; nothing for anything but PNG or WebP.
std::optional<std::string> PictureName(std::string_view bytes) {
    // Just the eight signature bytes; whether the rest is a picture is for DecodePicture to find
    // out.
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return "tile.png";
    // WebP sits in a RIFF container: the tag, four bytes of length, then "WEBP" at offset 8. The
    // size test comes first because substr throws when its start lies past the end.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP")
        return "tile.webp";
    return std::nullopt;
}

std::shared_ptr<engine::Sprite> DecodePicture(const std::string& name, std::string_view bytes) {
    auto file = PictureName(bytes);
    if (!file) return nullptr;
    // Passes the extension with its dot: in "tile.png" the dot is at 4, which leaves ".png".
    return engine::Sprite::FromMemory(name, bytes, file->substr(file->find('.')));
}

}  // namespace

std::optional<std::string> Build(const std::string& packageName, const std::string& title,
                                 const std::string& pictureBytes) {
    if (!IsSafeName(packageName)) {
        Log::Warningf("tile bundle: the package name \"", packageName, "\" is not a plain file name");
        return std::nullopt;
    }
    auto picture = PictureName(pictureBytes);
    // The decoded sprite is thrown away; decoding here only proves that Read will be able to do
    // it.
    if (!picture || !DecodePicture(packageName, pictureBytes)) {
        Log::Warningf("tile bundle: the picture of ", packageName,
                      " is not a PNG or WebP picture that decodes");
        return std::nullopt;
    }
    engine::AssetBundleWriter writer;
    json meta = {{"packageName", packageName}, {"title", title}};
    // The picture's entry name comes from its bytes, not from the caller, which is what Read
    // checks again.
    if (!writer.Add(std::string(kMetadata), meta.dump(), engine::AssetKind::Text) ||
        !writer.Add(*picture, pictureBytes, engine::AssetKind::Sprite))
        return std::nullopt;
    return writer.Build();
}

std::optional<PushTile> Read(std::string bytes, const std::string& packageName) {
    auto bundle = engine::AssetBundle::LoadFromMemory(std::move(bytes));
    if (!bundle) return std::nullopt;
    auto refuse = [&](std::string_view why) -> std::optional<PushTile> {
        Log::Warningf("tile bundle of ", packageName, " refused: ", why);
        return std::nullopt;
    };
    std::vector<std::string> names = bundle->GetAllAssetNames();
    // Two entries with the metadata among them leave exactly one other, which the next line picks
    // as the picture.
    if (names.size() != 2 || !bundle->Contains(kMetadata)) return refuse("not a tile bundle");
    const std::string& pictureName = names[0] == kMetadata ? names[1] : names[0];
    if (pictureName != "tile.png" && pictureName != "tile.webp")
        return refuse("it holds \"" + pictureName + "\"");
    json meta = json::parse(*bundle->GetBytes(kMetadata), nullptr, false);
    // Covers broken JSON as well, since a discarded value is not an object.
    if (!meta.is_object()) return refuse("its metadata is not a JSON object");
    PushTile tile;
    Server::Data::Take(meta, "packageName", tile.packageName);
    Server::Data::Take(meta, "title", tile.title);
    // A missing packageName leaves the field empty, so it fails here against any real name.
    if (tile.packageName != packageName) return refuse("it is the tile of \"" + tile.packageName + "\"");
    std::string_view pictureBytes = *bundle->GetBytes(pictureName);
    // WebP bytes stored as "tile.png" stop here, before any decoding.
    if (PictureName(pictureBytes) != pictureName) return refuse("its picture is not what its name says");
    tile.picture = DecodePicture(packageName, pictureBytes);
    if (!tile.picture) return refuse("its picture does not decode");
    return tile;
}

}  // namespace tilebundle

}  // namespace emblemix::PushUtil
