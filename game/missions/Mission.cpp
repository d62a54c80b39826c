/*
 * Converts a mission record to and from JSON and moves its progress. The language table drives
 * both directions, so writing and reading agree on the keys. FromJson turns every parse or type
 * error into an empty result with a message, and leaves checks of the values themselves, such as a
 * sensible target, to the caller.
 */
#include "game/missions/Mission.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"
#include "engine/res/Files.h"

namespace emblemix {

using ordered_json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Ties a JSON key to the Explain member that holds it. Lookup, writing and reading all loop over
// this table, so a language added to Explain needs a row here too.
struct ExplainField {
    const char* name;
    std::string Explain::*field;
};
constexpr ExplainField kLanguages[] = {
    {"English", &Explain::English}, {"Spanish", &Explain::Spanish}, {"Portuguese", &Explain::Portuguese},
    {"German", &Explain::German},   {"French", &Explain::French},   {"Italian", &Explain::Italian},
    {"Dutch", &Explain::Dutch},     {"Russian", &Explain::Russian},
};

// Copies one key into `out`. An absent key leaves the default in place, while a value of an unfit
// type, such as a string for a number, throws and so fails the whole document.
template <class T>
void Take(const ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, int>) {
        // A number the record's int cannot hold, or not a whole one, is damage; reading it
        // would cut it down (or, for a float beyond the int range, be undefined).
        if (it->is_number()) {
            std::optional<int> n = engine::jsonnumbers::Int(nlohmann::json(*it));
            if (!n) throw std::runtime_error(std::string(key) + " is " + it->dump() + ", not a whole number in range");
            out = *n;
            return;
        }
    }
    out = it->get<T>();
}

}  // namespace

std::optional<std::string> Explain::GetExplain(std::string_view lang) const {
    for (const ExplainField& f : kLanguages)
        if (lang == f.name) return this->*f.field;
    return std::nullopt;
}

// With 4 of 5 done, a count of 3 gives min(5, 7) = 5.
void Mission::AddProgress(int count) {
    now_progress = std::min(target_progress, now_progress + count);
}

void Mission::AddProgress(bool excellent) {
    if (excellent) AddProgress(1);
}

// MissionControl::SaveMission compares this text byte for byte with the file, so a change of
// indent, key order or ending makes it write every record anew.
std::string Mission::ToJson() const {
    ordered_json ex = ordered_json::object();
    for (const ExplainField& f : kLanguages) ex[f.name] = explain.*f.field;
    ordered_json j = ordered_json::object();
    j["mission_name"] = mission_name;
    j["explain"] = ex;
    j["type"] = type;
    j["level"] = level;
    j["reward"] = reward;
    j["target_progress"] = target_progress;
    j["now_progress"] = now_progress;
    j["isComplete"] = isComplete;
    j["isDone"] = isDone;
    return std::string(kBom) + j.dump(4) + "\n";
}

// Fields are filled in a local record, so a failure halfway hands out nothing partly read. The
// mark is stripped if present, and files without it are read as well.
std::optional<Mission> Mission::FromJson(std::string_view text, std::string* error) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    try {
        ordered_json j = ordered_json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        Mission m;
        Take(j, "mission_name", m.mission_name);
        if (auto it = j.find("explain"); it != j.end()) {
            if (!it->is_object()) throw std::runtime_error("explain is not an object");
            for (const ExplainField& f : kLanguages) Take(*it, f.name, m.explain.*f.field);
        }
        Take(j, "type", m.type);
        Take(j, "level", m.level);
        Take(j, "reward", m.reward);
        Take(j, "target_progress", m.target_progress);
        Take(j, "now_progress", m.now_progress);
        Take(j, "isComplete", m.isComplete);
        Take(j, "isDone", m.isDone);
        return m;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

bool Mission::Save(const Mission& instance, const std::string& path) {
    return engine::Files::WriteAtomic(path, instance.ToJson());
}

}  // namespace emblemix
