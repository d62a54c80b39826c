#pragma once
// Writes the current level's ConfigSave as "save-" + language + level + ".json" in the
// persistent data folder, from level 3 on (the first two levels are the tutorial and
// always start fresh). A save counts only while its marker key
// "saveFile-" + language + highest level also exists.
#include "engine/core/RunState.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/boot/ConfigSave.h"

namespace emblemix {

class SaveClass {
public:
    // A save holds a few short arrays; a file this large is not one.
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;

    static constexpr engine::RunValue<std::string> savepath{};
    static constexpr engine::RunValue<std::unique_ptr<ConfigSave>> saveobj{};

    // The file of the level being played, and a fresh record.
    static void Init();
    // Writes the record over the file (whole or not at all) and stores the marker.
    // Nothing below level 3 or without a record. True when a file was written; never
    // throws (a record that cannot be written is logged).
    static bool Save();
    // Loads the record when the marker and the file exist. A file that cannot be read,
    // is not JSON or has the wrong shape reads as no save: logged and cleared.
    static bool GetSaveData();
    // The record of a save file's text, or nullopt with `error` saying why it is none (not
    // JSON, or FromJson's reason).
    static std::optional<ConfigSave> Parse(std::string_view text, std::string& error);
    // Deletes the marker and the file, when there is a marker.
    static void ClearSaveData();
    // Stops recording (the daily game's moves are never saved).
    static void ReleaseSaveObject();

    // "saveFile-" + language + highest level reached.
    static std::string MarkerKey();
};

}  // namespace emblemix
