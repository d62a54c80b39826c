/*
 * Assembles a pop-up's root from a background image and a Panel, and leaves it switched off until
 * Panel::Open activates it and grows it from zero.
 */
#include "game/ui/PanelKit.h"

#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelManager.h"

using namespace engine;

namespace emblemix::panelkit {

GameObject* CreatePanel(const char* name, Transform* parent, Vector2 size) {
    auto* go = GameObject::CreateUI(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta(size);
    auto* bg = go->AddComponent<Image>();
    bg->SetSprite(Resources::Load<Sprite>("UI/panel_bg"));
    // Sliced drawing keeps the corners unstretched whatever `size` is.
    bg->SetType(Image::Type::Sliced);
    go->AddComponent<Panel>();
    go->transform()->SetLocalScale({0, 0, 0});
    go->SetActive(false);
    return go;
}

}  // namespace emblemix::panelkit
