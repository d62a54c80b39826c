#pragma once
// One daily mission. The same record is the built-in definition and the saved state of a
// mission of the day: a JSON document whose keys are the field names below, in this order.
#include <optional>
#include <string>
#include <string_view>

namespace emblemix {

// How a mission is done, in each language the game was written for. The English text is the
// mission's identity: the key of its localized text and of the definition table.
struct Explain {
    std::string English = "HOW_TO_COMPLETE_MISSION_English";
    std::string Spanish = "HOW_TO_COMPLETE_MISSION_Spanish";
    std::string Portuguese = "HOW_TO_COMPLETE_MISSION_Protuguese";
    std::string German = "HOW_TO_COMPLETE_MISSION_German";
    std::string French = "HOW_TO_COMPLETE_MISSION_French";
    std::string Italian = "HOW_TO_COMPLETE_MISSION_Italian";
    std::string Dutch = "HOW_TO_COMPLETE_MISSION_Dutch";
    std::string Russian = "HOW_TO_COMPLETE_MISSION_Russian";

    // The text of the field named `lang`; none for other names.
    std::optional<std::string> GetExplain(std::string_view lang) const;
};

class Mission {
public:
    std::string mission_name = "MISSION_NAME";
    Explain explain;
    std::string type = "LevelPass";
    int level = 1;  // tier 1 to 3
    int reward = 20;  // activity points when collected
    int target_progress = 5;
    int now_progress = 0;
    bool isComplete = false;
    bool isDone = false;  // reward collected

    bool Complete() const { return now_progress >= target_progress; }
    void SetProgress(int p) { now_progress = p; }
    // +count, capped at the target.
    void AddProgress(int count);
    // +1 when `excellent`, capped.
    void AddProgress(bool excellent);

    // The document form (pretty-printed, UTF-8 with a byte-order mark).
    std::string ToJson() const;
    // Reads a document; missing keys keep their defaults. None (with `error` set) when the
    // text is no JSON object or a field has the wrong type.
    static std::optional<Mission> FromJson(std::string_view text, std::string* error = nullptr);
    // Writes `instance` whole to `path` (temporary file, then rename).
    static bool Save(const Mission& instance, const std::string& path);
};

}  // namespace emblemix
