/*
 * Builds UI objects in code: root canvases that carry their own fitting components, and centred
 * labels that shrink to their box and can be bound to a translation. A label is set up in order:
 * rect, string, font size, then the shrink bounds, which are worked out from that size. Localizing
 * comes after the string is set, because whatever the label holds at that moment becomes its key.
 */
#include "game/ui/SceneKit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LocalizationKeys.h"
#include "game/i18n/LocalizedText.h"
#include "game/ui/ScreenFit.h"

using namespace engine;

namespace emblemix::scenekit {

float CanvasMatch(int width, int height) {
    return CanvasScale::MatchFor(width, height);
}

GameObject* CreateCanvas(const char* name) {
    auto* root = GameObject::CreateUI(name);
    root->AddComponent<Canvas>();
    // CanvasScale looks for a Canvas on its own object when it wakes and gives up without one, so
    // the Canvas goes on first.
    root->AddComponent<CanvasScale>();
    root->AddComponent<CameraScript>();
    return root;
}

RectTransform* Place(GameObject* go, Vector2 anchored, Vector2 size) {
    // The cast is unchecked, so `go` must have a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(anchored);
    rt->SetSizeDelta(size);
    return rt;
}

Text* AddText(Transform* parent, const char* name, const std::string& s, int size, Vector2 at, Vector2 box,
              Color color) {
    auto* go = GameObject::CreateUI(name, parent);
    Place(go, at, box);
    auto* text = go->AddComponent<Text>();
    text->SetText(s);
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    ShrinkToFit(text);
    return text;
}

Text* Localize(Text* text) {
    if (text && !text->text().empty()) Language::LocalizedText::Bind(text, text->text());
    return text;
}

void LocalizeAll(GameObject* root) {
    if (!root) return;
    for (Text* text : root->GetComponentsInChildren<Text>(true)) {
        const std::string& s = text->text();
        const auto& keys = localization_keys::kLevelScreenTexts;
        if (std::find(keys.begin(), keys.end(), s) != keys.end()) Localize(text);
    }
}

void ShrinkToFit(Text* text) {
    if (!text) return;
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMaxSize(text->fontSize());
    // Half the size rounds down, so 36 may shrink to 18; the floor of 1 keeps a size of 1 from
    // giving 0.
    text->SetResizeTextMinSize(std::max(1, text->fontSize() / 2));
}

}  // namespace emblemix::scenekit
