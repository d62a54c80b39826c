#pragma once
// Small builders the scene files share: a full-screen canvas with a background, and texts.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix::scenekit {

// The canvas match for a screen of width x height pixels: fit the width on screens as tall
// as 9:16 or taller, fit the height on wider ones, so the whole design always shows.
float CanvasMatch(int width, int height);

// A root canvas (1080 x 1920 design) with a background colour filling it; it follows
// CanvasMatch on every resize.
engine::GameObject* CanvasWithBackground(const char* name, engine::Color background);
engine::RectTransform* Place(engine::GameObject* go, engine::Vector2 anchored, engine::Vector2 size);
engine::Text* AddText(engine::Transform* parent, const char* name, const std::string& s, int size,
                      engine::Vector2 at, engine::Vector2 box, engine::Color color);

// A UI object of `size` at `at` under `parent`.
engine::GameObject* Node(engine::Transform* parent, const char* name, engine::Vector2 at, engine::Vector2 size);
// An image (sliced when its sprite has a border); taps go through unless `raycast`.
engine::Image* AddImage(engine::Transform* parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                        engine::Vector2 at, engine::Vector2 size, bool raycast = false);
// A button whose face is the image; taps on the image press it.
engine::Button* AddButton(engine::Transform* parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                          engine::Vector2 at, engine::Vector2 size, std::function<void()> onClick = {});
// AddText, bold unless told otherwise.
engine::Text* AddLabel(engine::Transform* parent, const char* name, const std::string& s, int size,
                       engine::Vector2 at, engine::Vector2 box, engine::Color color, bool bold = true);
// Lets the text shrink (down to half its size) rather than break a word or drop a line when
// its rect is too small: a number or a word is never cut. Every AddText label does this.
void ShrinkToFit(engine::Text* text);
// An outline of `px` units under the text.
void Outlined(engine::Text* text, engine::Color color, float px);
}  // namespace emblemix::scenekit
