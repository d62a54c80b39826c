#pragma once
// The menus' panels, built from their layout tables under the panel manager's object.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace emblemix::menubuild {

engine::GameObject* QuitPanel(engine::Transform* panels);
engine::GameObject* SettingPanel(engine::Transform* panels);
// A fresh language panel (the settings make one each time they open it).
engine::GameObject* LanguagePanel(engine::Transform* panels);
// The rate panel; the level screen builds one too, for the level controller's offer.
engine::GameObject* RatePanel(engine::Transform* panels);
// The theme chooser (opened from the settings) and the announcement of the other look.
engine::GameObject* ThemePanel(engine::Transform* panels);
engine::GameObject* ThemeChange(engine::Transform* panels);
// The player's statistics (the start screen and a level's pause panel open it) and the
// credits the settings open.
engine::GameObject* StatsPanel(engine::Transform* panels);
engine::GameObject* CreditsPanel(engine::Transform* panels);

}  // namespace emblemix::menubuild
