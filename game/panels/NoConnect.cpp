/*
 * Checks for a network connection and shows a notice when there is none. Check is the entry point
 * for callers that need the network; Show reuses the scene's notice or builds it with its mask,
 * and the OK button closes it through the panel mask.
 */
#include "engine/core/RunState.h"
#include "game/panels/NoConnect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"
#include "game/ui/UiLayouts.h"

using namespace engine;

namespace emblemix {

namespace {
constexpr const char* kCanvasName = "NoConnectCanvas";
}  // namespace

// Returns at once without waiting for the player: false means the notice is now open and the
// caller has to try again later.
bool NoConnect::Check() {
    if (Platform::IsNetworkReachable()) return true;
    Log::Info("no network connection: the notice shows");
    Show();
    return false;
}

NoConnect* NoConnect::Show() {
    // One notice per scene: it goes with the scene's other objects.
    static constexpr engine::RunValue<WeakRef<NoConnect>> made{};
    static constexpr engine::RunValue<WeakRef<GameObject>> madeMask{};
    NoConnect* notice = made->Get();
    GameObject* mask = madeMask->Get();
    // Notice and mask are rebuilt together when either is gone, as OpenNotice needs both.
    if (!notice || !mask || notice->IsDestroyed() || mask->IsDestroyed()) {
        panelkit::Notice built = panelkit::BuildNotice(kCanvasName, uilayout::Ui().noConnect);
        mask = built.mask;
        notice = built.ui.root()->gameObject()->AddComponent<NoConnect>();
        // A weak reference keeps the button from calling a destroyed notice.
        WeakRef<NoConnect> self(notice);
        built.ui.Get<Button>("OK")->onClick.Add([self] {
            if (NoConnect* n = self.Get()) n->NoConnectClose();
        });
        made = WeakRef<NoConnect>(notice);
        madeMask = WeakRef<GameObject>(mask);
    }
    panelkit::OpenNotice(notice->gameObject(), mask);
    return notice;
}

void NoConnect::NoConnectClose() {
    AudioManager::Click();
    if (PanelMask* m = engine::Expected(PanelMask::instance)) m->ClosePanel(false);
}

}  // namespace emblemix
