#pragma once
// The layout tables of the "Start" scene and its dialogs (see game/ui/Layout.h).
#include <span>
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::startlayout {

// Under the scene's canvas, first: a theme's background and title.
layout::Table Look(int theme);
// Then what every theme shares: the menu, the wheel, the coin slot.
layout::Table Screen();
// A theme's own pictures for the shared rows (path, picture), put on after they are built.
struct Skin {
    const char* path;
    layout::Art art;
};
std::span<const Skin> Skins(int theme);
// Under the canvas again, after the panels: the layer coins fly in above them.
layout::Table OverPanels();
// The quit question, under its panel root.
layout::Table QuitPanel();
// The settings: the switches, language, theme, contact and privacy.
layout::Table SettingPanel();
// The language panel; each language is a LanguageRow under "content".
layout::Table LanguagePanel();
layout::Table LanguageRow(int theme);
// Five stars and the rate button.
layout::Table RatePanel();
// The theme chooser (a button per theme, each with its tick "mark") and the announcement.
layout::Table ThemePanel();
layout::Table ThemeChange();
// The statistics panel (each figure a StatsRow under "content") and the credits panel.
layout::Table StatsPanel();
layout::Table StatsRow();
layout::Table CreditsPanel();

std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::startlayout
