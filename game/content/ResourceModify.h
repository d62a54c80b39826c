#pragma once
// The records of the level pull: what the content server publishes per app version and what
// the game has applied of it. Both sides use them (the game reads, tools/publish writes), as
// JSON documents whose keys are the field names, UTF-8 with a byte-order mark; a key missing
// on reading leaves its field at the default.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emblemix::ResourceModify {

// An item names its level by package and level within it; packages hold 50 levels, as in
// the level select: package p, level l is main level (p - 1) * 50 + l.
inline constexpr int kPackageLevels = 50;

// One language's corrected level.
struct LevelData {
    std::string left;
    std::string right;
    std::string word;       // the answer
    std::string textureID;  // the picture's name on the server, without ".webp"
    bool operator==(const LevelData&) const = default;
};

// The nine languages a correction can carry, in document order.
struct WordItem {
    static constexpr std::array<std::string_view, 9> kLanguages = {
        "English", "Spanish", "German", "French", "Italian", "Portuguese", "Polish", "Dutch", "Swedish"};

    std::array<LevelData, 9> records;

    // The record named exactly `lang` (case counts), or null for any other name.
    const LevelData* GetData(std::string_view lang) const;
    LevelData* GetData(std::string_view lang);
    void SetData(const LevelData& levelData, std::string_view lang);
    void SetData(std::string word, std::string left, std::string right, std::string id,
                 std::string_view lang);
    bool operator==(const WordItem&) const = default;
};

struct ModifyItem {
    int Level = 0;  // within its package
    int Package = 0;
    int version = 0;  // a higher one supersedes a lower one
    std::vector<std::string> ModifyLang{"English"};
    ResourceModify::WordItem WordItem;

    bool IsContainLanguage(std::string_view lang) const;
    bool operator==(const ModifyItem&) const = default;
};

struct ModifyConfig {
    std::vector<ModifyItem> ModifyList;
    int appVersion = 0;  // the app version number V the document is meant for

    const ModifyItem* GetModifyItemFromLocal(int p, int l) const;
    const ModifyItem* GetModifyItemFromLocal(const ModifyItem& item) const;
    bool isContain(int p, int l) const;
    bool isContain(const ModifyItem& item) const;
    // Drops the entry of (p, l) if there is one and appends `item`.
    void Replace(int p, int l, const ModifyItem& item);
    bool operator==(const ModifyConfig&) const = default;
};

// The document: pretty-printed JSON with a byte-order mark.
std::string ToDocument(const ModifyConfig& config);
// Reads a document (with or without the mark). nullopt, with the reason in `error`, for text
// that is not a JSON object or has a field of the wrong kind.
std::optional<ModifyConfig> ParseConfig(std::string_view text, std::string& error);

// Names from the server become file names: only letters, digits, '-', '_' and '.', at most
// 100 characters, never "." or "..", never starting with a dot. Anything else could reach
// outside the folder it is written to.
bool IsSafeName(std::string_view name);

}  // namespace emblemix::ResourceModify
