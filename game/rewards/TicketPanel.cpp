/*
 * Runs the panel that lets the player into picture mode for coins or for a watched video, or sends
 * them back to the levels. OnEnable writes the ticket text and shows one of two layouts, with or
 * without the video offer, depending on whether a video is loaded at that moment. OnClickCoin pays
 * and leaves for the picture scene at once, while OnClickAD only requests the video and AddTicket
 * makes the move once it has been watched. The ActivityMask at the end is a separate helper that
 * covers its parent against taps.
 */
#include "game/rewards/TicketPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/GameCommon.h"
#include "game/profile/GameDataStore.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/RewardLayouts.h"
#include "game/rewards/WacthAds.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/ui/GameSceneArt.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


// Works on a cycle that starts at level 1, so the result is always from 1 to 15 and never 0. At
// level 30, 29 % 15 gives 14 passed levels and 1 is left; at level 31 the remainder is 0 and the
// count starts again at 15.
int TicketPanel::LevelsToTicket(int level) {
    int passed = (level - 1) % kLevelsPerTicket;
    // The remainder of a negative number is negative in C++. Level 0 gives -1, which becomes 14
    // here, so the result is 1 and not 16.
    if (passed < 0) passed += kLevelsPerTicket;
    return kLevelsPerTicket - passed;
}

std::string TicketPanel::TicketText(int level) {
    int left = LevelsToTicket(level);
    // The singular has its own text key, because the general sentence with {0} says "levels".
    if (left == 1)
        return Language::LanguageService::Localized("TicketTextOne", "You have no ticket yet. Solve 1 more level to get one.");
    return Language::LanguageService::Format("TicketText", "You have no ticket yet. Solve {0} more levels to get one.",
                                             std::to_string(left));
}

TicketPanel* TicketPanel::Create(Transform* panels) {
    layout::Built ui = panelkit::BuildPanel(panels, rewardlayout::Rewards().ticketPanel);
    GameObject* root = ui.root()->gameObject();
    auto* panel = root->AddComponent<TicketPanel>();
    panel->adbtn = ui["panel_AD/adbtn"];
    panel->expText = ui.Get<Text>("panel_AD/expText");
    panel->expText2 = ui.Get<Text>("panel_NoAD/expText2");
    panel->panel_AD = ui["panel_AD"];
    panel->panel_NoAD = ui["panel_NoAD"];
    // Both looks are kept from the start, so SetVideoButton can swap them without going back to
    // the layout.
    panel->adNormal = ui.Get<Image>("panel_AD/adbtn")->sprite();
    panel->adGrey = gameart::PillButton(palette::Pill::Spent);
    WeakRef<TicketPanel> self(panel);
    // Turns a member function into a click handler that does nothing once the panel is gone.
    auto on = [self](void (TicketPanel::*fn)()) {
        return [self, fn] {
            if (TicketPanel* p = self.Get()) (p->*fn)();
        };
    };
    // Each layout has its own coin and go buttons, and both pairs run the same handlers; only the
    // video layout has adbtn.
    for (const char* mode : {"panel_AD", "panel_NoAD"}) {
        std::string m(mode);
        ui.Get<Button>(m + "/coinbtn")->onClick.Add(on(&TicketPanel::OnClickCoin));
        ui.Get<Button>(m + "/gobtn")->onClick.Add(on(&TicketPanel::Go));
    }
    ui.Get<Button>("panel_AD/adbtn")->onClick.Add(on(&TicketPanel::OnClickAD));
    ui.Get<Button>("Close")->onClick.Add(on(&TicketPanel::ClosePanel));
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return panel;
}

void TicketPanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Ticket, this);
    gameObject()->SetActive(false);
}

void TicketPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Ticket, this);
    ReleaseSingleton(single, this);
}

void TicketPanel::OnEnable() {
    const std::string text = TicketText(GameDataStore::level());
    if (expText) expText->SetText(text);
    if (expText2) expText2->SetText(text);
    // Asked once per showing: a video that becomes ready while the panel is open does not switch
    // the layout.
    bool video = rewardedvideo::IsRewardedVideoLoaded();
    if (panel_AD) panel_AD->SetActive(video);
    if (panel_NoAD) panel_NoAD->SetActive(!video);
    // Undoes the grey, locked look that AddTicket leaves on the button.
    if (video) SetVideoButton(true);
}

void TicketPanel::OpenPanel() {
    if (!Optional(single) || !Expected(PanelManager::single)) return;
    AudioManager::Click();
    PanelManager::single->OpenTicketPanel(0.3f);
}

void TicketPanel::ClosePanel() {
    AudioManager::Click();
    if (Expected(PanelManager::single)) PanelManager::single->CloseTicketPanel(0.3f);
}

void TicketPanel::OnClickCoin() {
    AudioManager::Click();
    // The price itself is enough: 100 coins pay and leave 0, while 99 lead to the shop with
    // nothing spent.
    if (GameCommon::totalCoin() < kPrice) {
        // Too few coins: the shop says where more come from.
        if (Expected(PanelManager::single)) PanelManager::single->OpenShopPanel(0.3f);
        return;
    }
    // Without a coin panel in the scene the price is taken straight from the stored balance, so
    // entry is never free.
    if (CoinPanel* c = CoinPanel::single)
        c->SpendCoin(kPrice);
    else
        GameCommon::SetCoin(GameCommon::totalCoin() - kPrice);
    PictureModeTest::Report_Coin();
    CutAnim::Go("Picture");
}

void TicketPanel::OnClickAD() {
    // The layout was chosen when the panel opened, so the video may be gone by the time of the
    // tap.
    if (!rewardedvideo::IsRewardedVideoLoaded()) {
        Log::Info("ticket: no video ready");
        return;
    }
    AudioManager::Click();
    PictureModeTest::Report_AD();
    rewardedvideo::UserChoseToWatchAd(kTicketReason);
}

void TicketPanel::AddTicket() {
    // Locks the button before the scene change, so the video cannot be requested again during the
    // transition.
    SetVideoButton(false);
    PictureModeTest::Report_Video();
    CutAnim::Go("Picture");
}

void TicketPanel::Go() {
    AudioManager::Click();
    CutAnim::Go("Game");
}

void TicketPanel::SetVideoButton(bool usable) {
    if (!adbtn) return;
    if (auto* img = adbtn->GetComponent<Image>()) img->SetSprite(usable ? adNormal : adGrey);
    if (auto* b = adbtn->GetComponent<Button>()) b->SetInteractable(usable);
}

// ---------------------------------------------------------------- the tap-swallowing cover

ActivityMask* ActivityMask::Create(Transform* parent) {
    GameObject* go = GameObject::CreateUI("ActivityMask", parent);
    static_cast<RectTransform*>(go->transform())->StretchToParent();
    auto* image = go->AddComponent<Image>();
    // The image is fully transparent: it leaves the view unchanged but gives taps something to
    // hit.
    image->SetColor(Color::clear());
    auto* mask = go->AddComponent<ActivityMask>();
    // Starts hidden, so the caller has to activate it whenever taps should be blocked.
    go->SetActive(false);
    return mask;
}

}  // namespace emblemix
