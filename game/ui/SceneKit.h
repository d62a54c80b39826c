#pragma once
// The canvas rule every scene shares, and the few builders of the stand-in scenes (start,
// loading, demo). Screens and panels are built from layout tables (game/ui/Layout.h).
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace emblemix::scenekit {

// The canvas match for a screen of width x height pixels: fit the width on screens as tall
// as 9:16 or taller, fit the height on wider ones, so the whole design always shows.
float CanvasMatch(int width, int height);

// A root canvas (1080 x 1920 design) that follows CanvasMatch on every resize.
engine::GameObject* CreateCanvas(const char* name);
engine::RectTransform* Place(engine::GameObject* go, engine::Vector2 anchored, engine::Vector2 size);
engine::Text* AddText(engine::Transform* parent, const char* name, const std::string& s, int size,
                      engine::Vector2 at, engine::Vector2 box, engine::Color color);

// Lets the text shrink (down to half its size) rather than break a word or drop a line when
// its rect is too small: a number or a word is never cut. Every AddText label and every
// layout-table label does this.
void ShrinkToFit(engine::Text* text);
// Binds the text to the localization key of its own (English) text, so it shows in the
// player's language and follows a language change; returns the text.
engine::Text* Localize(engine::Text* text);
// Localizes every text under `root` (shown or not) whose text is one of the level screens'
// keys; texts that code fills in (numbers, states) are left to that code.
void LocalizeAll(engine::GameObject* root);
}  // namespace emblemix::scenekit
