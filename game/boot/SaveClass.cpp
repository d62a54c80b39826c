/*
 * Keeps the record of the level in play in a JSON file, paired with a marker in MPrefs. Init sets
 * the path and a fresh record and has to come first, since Save and GetSaveData do nothing while
 * the path is empty. GetSaveData swaps in the stored record only if it parses; otherwise it clears
 * the save and the fresh record stays.
 */
#include "game/boot/SaveClass.h"

#include <exception>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "game/boot/GameData.h"
#include "game/profile/MPrefs.h"

namespace emblemix {

using engine::Log;


namespace {
std::string SaveFile(int level) {
    return (engine::Paths::persistentDataPath() /
            ("save-" + GameData::lang() + std::to_string(level) + ".json"))
        .string();
}
}  // namespace

std::string SaveClass::MarkerKey() {
    return "saveFile-" + GameData::lang() + std::to_string(GameData::level());
}

void SaveClass::Init() {
    // The file follows the level being played, while MarkerKey follows the highest level reached;
    // the two numbers differ when an earlier level is replayed.
    savepath = SaveFile(GameData::playingLevel());
    saveobj = std::make_unique<ConfigSave>();
    saveobj->savepath = SaveFile(GameData::level());
}

bool SaveClass::Save() {
    int level = GameData::level();
    Log::Infof("Save Game ", level);
    if (level < 3 || !saveobj || savepath->empty()) return false;
    std::string text;
    try {
        text = saveobj->ToJson().dump(2) + "\n";
    } catch (const std::exception& e) {
        // Text that is not UTF-8 cannot be JSON; losing the save must not cost the level.
        Log::Errorf("SaveClass: the save ", savepath, " cannot be written: ", e.what());
        return false;
    }
    if (!engine::Files::WriteAtomic(savepath, text)) {
        Log::Errorf("SaveClass: the save ", savepath, " was not written");
        return false;
    }
    // Stored only after the file is in place, so a failed first write leaves no marker behind.
    MPrefs::SetString(MarkerKey(), savepath);
    return true;
}

bool SaveClass::GetSaveData() {
    std::error_code ec;
    // The error_code overload makes a file system error read as "no file" instead of throwing.
    if (!MPrefs::HasKey(MarkerKey()) || savepath->empty() || !std::filesystem::exists(savepath, ec))
        return false;
    auto text = engine::Files::ReadAll(savepath, kMaxBytes);
    std::string error;
    std::optional<ConfigSave> record;
    if (!text) {
        error = "cannot be read or is too large";
    } else {
        Log::Info(*text);
        record = Parse(*text, error);
    }
    if (!record) {
        Log::Warningf("SaveClass: the save ", savepath, " ", error, "; the level starts fresh");
        ClearSaveData();
        return false;
    }
    saveobj = std::make_unique<ConfigSave>(std::move(*record));
    return true;
}

std::optional<ConfigSave> SaveClass::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, bad text comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "is not JSON";
        return std::nullopt;
    }
    return ConfigSave::FromJson(json, error);
}

void SaveClass::ClearSaveData() {
    std::string marker = MarkerKey();
    if (!MPrefs::HasKey(marker)) return;
    Log::Info("Clear Save");
    // The marker goes first: even if deleting the file fails, the save no longer counts.
    MPrefs::DeleteKey(marker);
    std::error_code ec;
    if (!savepath->empty() && std::filesystem::exists(savepath, ec)) {
        std::filesystem::remove(savepath, ec);
        if (ec) Log::Errorf("SaveClass: cannot delete ", savepath, ": ", ec.message());
    }
}

void SaveClass::ReleaseSaveObject() {
    // Save returns false from here on, until Init or GetSaveData creates another record.
    saveobj.reset();
}

}  // namespace emblemix
