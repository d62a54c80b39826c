/*
 * Builds the pieces a tile is made of, each as a new UI child of the given parent, and hands back
 * the component so the caller can go on adjusting it.
 */
#include "game/play/KeyArt.h"

#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace emblemix::keyart {

using namespace engine;

std::shared_ptr<Sprite> LoadSprite(std::string_view path) {
    return path.empty() ? nullptr : Resources::Load<Sprite>(path);
}

Image* AddImage(std::string_view name, Transform* parent, Vector2 size, std::string_view path, bool raycast) {
    auto* go = GameObject::CreateUI(std::string(name), parent);
    // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
    static_cast<RectTransform*>(go->transform())->SetSizeDelta(size);
    auto* img = go->AddComponent<Image>();
    img->SetSprite(LoadSprite(path));
    img->SetRaycastTarget(raycast);
    return img;
}

Text* AddLetterText(Transform* parent, int fontSize) {
    auto* go = GameObject::CreateUI("text", parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->StretchToParent();
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Overflow both ways keeps a glyph larger than its tile whole instead of wrapped or cut.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    text->SetColor(kLetterColor);
    // The letter takes no taps, so it cannot block the tile under it.
    text->SetRaycastTarget(false);
    return text;
}

void SetUniformScale(Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, 1});
}

}  // namespace emblemix::keyart
