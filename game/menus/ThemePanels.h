#pragma once
// The theme chooser the settings open, and the one-time announcement that offers the other
// look on the start screen. Choosing a different look reloads the screen through the
// curtain so that everything is built again in it.
#include "engine/core/RunState.h"
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emblemix {

class ThemePanel;

// One look in the chooser.
class ThemeChoseBtn : public engine::Behaviour {
public:
    int themeID = 0;
    // The tick shown while this look is the chosen one.
    engine::GameObject* mark = nullptr;
    ThemePanel* themePanel = nullptr;

    void OnPointerClick();
};

class ThemePanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<ThemePanel> single{};

    std::vector<ThemeChoseBtn*> themeChoseBtns;
    int chosethemeID = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Marks `id` as the chosen look.
    void SetChoseID(int id);
    // The current look: only closes; another: stores it, reloads and reports the change.
    void OnClickOk();
    // Stores a look and reloads the start screen in it, without a report.
    void SetTheme(int type);
    void ClosePanel();
};

class ThemeChange : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<ThemeChange> single{};

    // The look the announcement offers: the one the player does not have.
    int targetTheme = 1;
    engine::Image* preview = nullptr;
    engine::Text* txt = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Shows the announcement, once per installation ("HasShowTheme").
    void Open();
    void Close();
    // Takes the offered look and reloads the screen the player is on.
    void OnClickOK();

    // Whether the start screen offers it now: to a player who has never seen the chooser,
    // once past level 10.
    static bool IsDue();
};

}  // namespace emblemix
