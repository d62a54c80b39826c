#pragma once
// The layout tables of the "Start" scene and its dialogs (see game/ui/Layout.h).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::startlayout {

// Under the scene's canvas: the background, the title, the menu, the coin slot.
layout::Table Screen();
// Under the canvas again, after the panels: the layer coins fly in above them.
layout::Table OverPanels();
// The quit question, under its panel root.
layout::Table QuitPanel();
// The settings: the switches, language, theme, contact and privacy.
layout::Table SettingPanel();
// The language panel; each language is a LanguageRow under "content".
layout::Table LanguagePanel();
layout::Table LanguageRow();
// Five stars and the rate button.
layout::Table RatePanel();

std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::startlayout
