/*
 * Tells the player when the network is missing: Check asks the platform and, on a no, calls Show.
 * Show builds a canvas, a mask and the panel, holds them by weak reference between calls, and
 * reuses them while both notice and mask are alive. Closing goes through the shared PanelMask, so
 * Show has to give it the notice as target first.
 */
#include "game/ui/NoConnect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AudioManager.h"
#include "game/ui/PanelKit.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/UiLayouts.h"

using namespace engine;

namespace emblemix {

namespace {
// Above the scene's panels, below the curtain.
constexpr int kSortingOrder = 500;
constexpr const char* kCanvasName = "NoConnectCanvas";
}  // namespace

bool NoConnect::Check() {
    if (Platform::IsNetworkReachable()) return true;
    Log::Info("no network connection: the notice shows");
    Show();
    return false;
}

NoConnect* NoConnect::Show() {
    // One notice per scene: it goes with the scene's other objects.
    static WeakRef<NoConnect> made;
    static WeakRef<GameObject> madeMask;
    NoConnect* notice = made.Get();
    GameObject* mask = madeMask.Get();
    // The statics outlive the scene but its objects do not. If either of the pair is gone, both
    // are built again, so a notice is not paired with another canvas's mask.
    if (!notice || !mask || notice->IsDestroyed() || mask->IsDestroyed()) {
        auto* root = GameObject::CreateUI(kCanvasName);
        root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
        root->AddComponent<CanvasScale>();
        mask = GameObject::CreateUI("Mask", root->transform());
        static_cast<RectTransform*>(mask->transform())->StretchToParent();
        auto* cover = mask->AddComponent<Image>();
        cover->SetSprite(Resources::Load<Sprite>("UI/mask"));
        cover->SetRaycastTarget(true);
        mask->AddComponent<PanelMask>();
        mask->SetActive(false);
        layout::Built ui = panelkit::BuildPanel(root->transform(), uilayout::Ui().noConnect);
        notice = ui.root()->gameObject()->AddComponent<NoConnect>();
        // The callback holds a weak reference, so a click after the notice is gone does nothing.
        WeakRef<NoConnect> self(notice);
        ui.Get<Button>("OK")->onClick.Add([self] {
            if (NoConnect* n = self.Get()) n->NoConnectClose();
        });
        made = WeakRef<NoConnect>(notice);
        madeMask = WeakRef<GameObject>(mask);
    }
    mask->SetActive(true);
    // NoConnectClose names no panel; it closes whatever the mask targets, so the target is set
    // again at every showing.
    if (PanelMask* m = engine::Optional(PanelMask::instance)) m->SetTarget(notice->gameObject());
    UIAnim::PanelIn(notice->gameObject(), mask);
    return notice;
}

void NoConnect::NoConnectClose() {
    AudioManager::Click();
    if (PanelMask* m = engine::Expected(PanelMask::instance)) m->ClosePanel(false);
}

}  // namespace emblemix
