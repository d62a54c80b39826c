#pragma once
// The scene tree as JSON, for scripts and for people debugging a run: names, activity,
// behaviours, texts and places on screen (design units from the top-left corner).
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

nlohmann::json DumpObject(const GameObject& object);
// {"scene": name, "roots": [...], "persistent": [...]}
nlohmann::json DumpScenes();

}  // namespace engine
