#pragma once
// New-level tracking: when an app update changes levels the player has solved, they are
// marked (rating -1) and their packages flagged ("{language}_UpdatePage_{package}") for the
// level select, until the player opens the level again. Each version ships a change list per
// language, the text resource "updating/NewLevel_{language}_{old version}_{new version}" with
// one level number per line; it is read once, on the first start of the new version, and kept
// in "{language}_newLevel_{version}.new" in the data folder. One object per run, kept across
// scenes.
#include "engine/core/RunState.h"
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace emblemix {

class LevelUpdating : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<LevelUpdating> instance{};
    // The current language's changed levels of this version.
    static constexpr engine::RunValue<std::vector<int>> new_levels{};
    static LevelUpdating* Ensure();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The current language's changed levels; on the first start of a version it processes
    // every language's change list first (flags, list files).
    static std::vector<int> ReadUpdating();
    static void SaveList(const std::vector<int>& newlevel, const std::string& lang);
    // The level has been opened again: its mark goes, and it leaves the list.
    static void RemoveLevel(int level);
    // Solved levels of the list get the rating -1.
    static void SetUpdatedLevel();
    static bool isPackageUpdated(int pack);
    static bool isPackageUpdated(int pack, const std::vector<int>& levels);

    static std::filesystem::path ListFile(const std::string& lang, const std::string& version);
    static std::vector<int> ReadList(const std::string& lang, const std::string& version);
    // The level numbers of a shipped change list, one per line (blanks around a number are
    // fine; other lines are logged and skipped); nullopt for a list that is empty.
    static std::optional<std::vector<int>> ParseChangeList(std::string_view text, const std::string& lang);
    // The levels of a kept list file's text ({"list": [...]}); nullopt when it is damaged.
    static std::optional<std::vector<int>> ParseListFile(std::string_view text);

private:
    static bool PackageHasSolved(int pack, const std::vector<int>& levels, int below);
};

// The seam the level screens call.
namespace levelupdating {
inline void RemoveLevel(int level) {
    LevelUpdating::RemoveLevel(level);
}
}  // namespace levelupdating

}  // namespace emblemix
