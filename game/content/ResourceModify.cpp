#include "game/content/ResourceModify.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"

namespace emblemix::ResourceModify {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The result also indexes `records`, so that array and kLanguages must keep the same length and
// order. An unlisted name gives -1.
int IndexOf(std::string_view lang) {
    for (size_t i = 0; i < WordItem::kLanguages.size(); i++)
        if (WordItem::kLanguages[i] == lang) return static_cast<int>(i);
    return -1;
}

// ordered_json writes keys in the order they are first assigned, so the order of these lines is
// the key order in the document.
ordered_json ToJson(const LevelData& d) {
    ordered_json j;
    j["left"] = d.left;
    j["right"] = d.right;
    j["word"] = d.word;
    j["textureID"] = d.textureID;
    return j;
}

ordered_json ToJson(const ModifyItem& item) {
    ordered_json words;
    // Writes a record for every listed language, even one missing from ModifyLang; an untouched
    // record comes out as four empty strings.
    for (size_t i = 0; i < WordItem::kLanguages.size(); i++)
        words[std::string(WordItem::kLanguages[i])] = ToJson(item.WordItem.records[i]);
    ordered_json j;
    j["Level"] = item.Level;
    j["Package"] = item.Package;
    j["version"] = item.version;
    j["ModifyLang"] = item.ModifyLang;
    j["WordItem"] = std::move(words);
    return j;
}

// Reads `key` into `field` when present; a value of the wrong kind throws, which rejects the
// document.
template <typename T>
void Read(const json& object, const char* key, T& field) {
    if (!object.is_object()) throw std::runtime_error("a record is not an object");
    auto it = object.find(key);
    // null counts as absent: either way the field keeps the value the caller gave it.
    if (it == object.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, int>) {
        // A whole number that fits: 1e50 or 2.9 is not a level, a package or a version.
        if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" holds " + it->type_name());
        std::optional<int> n = engine::jsonnumbers::Int(*it);
        if (!n) throw std::runtime_error(std::string("\"") + key + "\" is " + it->dump() + ", not a whole number in range");
        field = *n;
        return;
    }
    // The library's exception is replaced by one that names the key, so the error from ParseConfig
    // tells which field is wrong.
    try {
        field = it->get<T>();
    } catch (const json::exception&) {
        throw std::runtime_error(std::string("\"") + key + "\" holds " + it->type_name());
    }
}

LevelData LevelDataFrom(const json& j) {
    LevelData d;
    Read(j, "left", d.left);
    Read(j, "right", d.right);
    Read(j, "word", d.word);
    Read(j, "textureID", d.textureID);
    return d;
}

ModifyItem ItemFrom(const json& j) {
    ModifyItem item;
    Read(j, "Level", item.Level);
    Read(j, "Package", item.Package);
    Read(j, "version", item.version);
    // Without the key the list stays at its default, English alone; an empty list in the document
    // replaces that default, and the item then names no language.
    Read(j, "ModifyLang", item.ModifyLang);
    // The Read calls above have already thrown if `j` is not an object, so `find` only ever runs
    // on one.
    if (auto it = j.find("WordItem"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("\"WordItem\" is not an object");
        // Looping over the known names means other keys under "WordItem" are ignored, and a
        // missing or null language keeps its empty record.
        for (size_t i = 0; i < WordItem::kLanguages.size(); i++)
            if (auto r = it->find(std::string(WordItem::kLanguages[i])); r != it->end() && !r->is_null())
                item.WordItem.records[i] = LevelDataFrom(*r);
    }
    return item;
}

}  // namespace

const LevelData* WordItem::GetData(std::string_view lang) const {
    int i = IndexOf(lang);
    return i < 0 ? nullptr : &records[static_cast<size_t>(i)];
}

LevelData* WordItem::GetData(std::string_view lang) {
    int i = IndexOf(lang);
    return i < 0 ? nullptr : &records[static_cast<size_t>(i)];
}

// A name outside kLanguages changes nothing and gives no sign of it.
void WordItem::SetData(const LevelData& levelData, std::string_view lang) {
    if (LevelData* d = GetData(lang)) *d = levelData;
}

void WordItem::SetData(std::string word, std::string left, std::string right, std::string id,
                       std::string_view lang) {
    // The parameters come as word, left, right, id, but the braces fill the fields in declaration
    // order: left, right, word, textureID.
    SetData(LevelData{std::move(left), std::move(right), std::move(word), std::move(id)}, lang);
}

bool ModifyItem::IsContainLanguage(std::string_view lang) const {
    return std::find(ModifyLang.begin(), ModifyLang.end(), lang) != ModifyLang.end();
}

// Returns the first match. The pointer goes into ModifyList, so changing the list, as Replace
// does, can leave it dangling.
const ModifyItem* ModifyConfig::GetModifyItemFromLocal(int p, int l) const {
    for (const ModifyItem& item : ModifyList)
        if (item.Package == p && item.Level == l) return &item;
    return nullptr;
}

const ModifyItem* ModifyConfig::GetModifyItemFromLocal(const ModifyItem& item) const {
    return GetModifyItemFromLocal(item.Package, item.Level);
}

bool ModifyConfig::isContain(int p, int l) const {
    return GetModifyItemFromLocal(p, l) != nullptr;
}

bool ModifyConfig::isContain(const ModifyItem& item) const {
    return isContain(item.Package, item.Level);
}

void ModifyConfig::Replace(int p, int l, const ModifyItem& item) {
    ModifyItem copy = item;  // `item` may be an entry of this list
    // Removes every entry of (p, l), so duplicates from a document that was read collapse into
    // one. The arguments decide what goes, not the numbers inside `item`.
    std::erase_if(ModifyList, [&](const ModifyItem& e) { return e.Package == p && e.Level == l; });
    ModifyList.push_back(std::move(copy));
}

std::string ToDocument(const ModifyConfig& config) {
    ordered_json list = ordered_json::array();
    for (const ModifyItem& item : config.ModifyList) list.push_back(ToJson(item));
    ordered_json j;
    j["ModifyList"] = std::move(list);
    j["appVersion"] = config.appVersion;
    // `dump` throws when a string is not valid UTF-8, so the texts must be valid before they get
    // here.
    return "\xEF\xBB\xBF" + j.dump(2) + "\n";
}

std::optional<ModifyConfig> ParseConfig(std::string_view text, std::string& error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not a JSON document";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        ModifyConfig config;
        Read(j, "appVersion", config.appVersion);
        if (auto it = j.find("ModifyList"); it != j.end() && !it->is_null()) {
            if (!it->is_array()) throw std::runtime_error("\"ModifyList\" is not a list");
            // One bad item rejects the whole document: the exception skips the return, and the
            // items read before it are lost with `config`.
            for (const json& item : *it) config.ModifyList.push_back(ItemFrom(item));
        }
        return config;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Compares byte by byte against ASCII ranges, so accented letters fail whatever the locale.
// "3-12_English.webp" passes; "a..b" fails because two dots in a row are refused anywhere.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

}  // namespace emblemix::ResourceModify
