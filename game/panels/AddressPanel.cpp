/*
 * Tries to open an address outside the game and, when that fails, shows it in a notice for
 * copying. Show builds the notice and its mask once, wires the buttons and the back key, then on
 * each call refreshes the texts and opens it. Closing goes through the panel mask and leaves the
 * objects in place for the next Show.
 */
#include "game/panels/AddressPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageService.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"
#include "game/ui/UiLayouts.h"

using namespace engine;

namespace emblemix {

bool AddressPanel::OpenOrShow(const std::string& url, const std::string& shown) {
    if (Platform::OpenURL(url)) return true;
    // What is displayed is also what Copy puts on the clipboard: `shown` when it is given, `url`
    // otherwise.
    Log::Infof("no program could open the address; it shows for copying: ", shown.empty() ? url : shown);
    Show(shown.empty() ? url : shown);
    return false;
}

AddressPanel* AddressPanel::Show(const std::string& address) {
    // One panel per scene: it goes with the scene's other objects.
    static constexpr engine::RunValue<WeakRef<AddressPanel>> made{};
    static constexpr engine::RunValue<WeakRef<GameObject>> madeMask{};
    AddressPanel* panel = made->Get();
    GameObject* mask = madeMask->Get();
    // Panel and mask are used as a pair, so losing either one means building both again.
    if (!panel || !mask || panel->IsDestroyed() || mask->IsDestroyed()) {
        panelkit::Notice notice = panelkit::BuildNotice("AddressCanvas", uilayout::Ui().address);
        mask = notice.mask;
        panel = notice.ui.root()->gameObject()->AddComponent<AddressPanel>();
        panel->addressText = notice.ui.Get<Text>("Field/Address");
        panel->copyLabel = notice.ui.Get<Text>("Copy/Label");
        // The handlers hold the panel weakly, so a call after its destruction does nothing.
        WeakRef<AddressPanel> self(panel);
        notice.ui.Get<Button>("Copy")->onClick.Add([self] {
            if (AddressPanel* p = self.Get()) p->Copy();
        });
        notice.ui.Get<Button>("OK")->onClick.Add([self] {
            if (AddressPanel* p = self.Get()) p->Close();
        });
        PanelManager::AddBackKeyTaker(
            panel,
            [self] {
                AddressPanel* p = self.Get();
                // A closed panel still exists and stays registered, so it must answer false here;
                // true is returned only after closing an open one.
                if (!p || !p->isOpen()) return false;
                p->Close();
                return true;
            },
            true);
        made = WeakRef<AddressPanel>(panel);
        madeMask = WeakRef<GameObject>(mask);
    }
    panel->address = address;
    if (panel->addressText) panel->addressText->SetText(address);
    // Sets the label back on each opening, as Copy may have left it at "Copied!".
    if (panel->copyLabel) panel->copyLabel->SetText(Language::LanguageService::Localized("NoBrowserCopy", "Copy"));
    panelkit::OpenNotice(panel->gameObject(), mask);
    return panel;
}

// The taker was registered under this panel's pointer, so it has to go before the pointer becomes
// invalid.
void AddressPanel::OnDestroy() { PanelManager::RemoveBackKeyTaker(this); }

void AddressPanel::Copy() {
    AudioManager::Click();
    Platform::SetClipboardText(address);
    if (copyLabel) copyLabel->SetText(Language::LanguageService::Localized("NoBrowserCopied", "Copied!"));
}

bool AddressPanel::isOpen() const { return gameObject()->activeInHierarchy(); }

void AddressPanel::Close() {
    AudioManager::Click();
    if (PanelMask* m = engine::Expected(PanelMask::instance)) m->ClosePanel(false);
}

}  // namespace emblemix
