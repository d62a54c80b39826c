/*
 * Builds pop-up objects in code: a framed background with a Panel on it, rows laid out on top, and
 * for notices a separate canvas with its own mask. BuildNotice goes through BuildPanel, which goes
 * through CreatePanel, and what comes back is hidden. OpenNotice then hands the notice to the
 * shared PanelMask, which from there on decides when a tap may close it.
 */
#include "game/panels/PanelKit.h"

#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/themes/Themes.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"
#include "game/ui/ScreenFit.h"

using namespace engine;

namespace emblemix::panelkit {

GameObject* CreatePanel(const char* name, Transform* parent, Vector2 size, Vector2 at) {
    auto* go = GameObject::CreateUI(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    auto* bg = go->AddComponent<Image>();
    // Each look frames its pop-ups in its own colours; the card inside stays light.
    bg->SetSprite(Resources::Load<Sprite>(UITheme::themeID() == 1 ? "UI/panel_bg_1" : "UI/panel_bg"));
    bg->SetType(Image::Type::Sliced);
    go->AddComponent<Panel>();
    go->transform()->SetLocalScale({0, 0, 0});
    go->SetActive(false);
    return go;
}

layout::Built BuildPanel(Transform* parent, const layout::Panel& panel) {
    layout::Built ui(CreatePanel(panel.name, parent, panel.size, panel.at)->transform());
    ui.Add(panel.rows);
    return ui;
}

Notice BuildNotice(const char* canvasName, const layout::Panel& panel) {
    // Above the scene's panels, below the curtain.
    constexpr int kSortingOrder = 500;
    auto* root = GameObject::CreateUI(canvasName);
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    root->AddComponent<CanvasScale>();
    // The mask is made before the panel, which makes the panel the later sibling and draws it over
    // the mask.
    GameObject* mask = GameObject::CreateUI("Mask", root->transform());
    static_cast<RectTransform*>(mask->transform())->StretchToParent();
    auto* cover = mask->AddComponent<Image>();
    cover->SetSprite(Resources::Load<Sprite>("UI/mask"));
    cover->SetRaycastTarget(true);
    mask->AddComponent<PanelMask>();
    mask->SetActive(false);
    return {BuildPanel(root->transform(), panel), mask};
}

void OpenNotice(GameObject* notice, GameObject* mask) {
    // The mask is switched on before its instance is looked up and before PanelIn: its OnEnable
    // restarts the fade-in and turns taps off, and PanelIn turns them on again once the notice has
    // grown.
    mask->SetActive(true);
    if (PanelMask* m = engine::Optional(PanelMask::instance)) m->SetTarget(notice);
    UIAnim::PanelIn(notice, mask);
}

}  // namespace emblemix::panelkit
