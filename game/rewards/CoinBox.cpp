#include "game/rewards/CoinBox.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/BoxReward.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/RewardLayouts.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


int CoinBox::Amount() {
    return CostTest::GetCoinBoxReward();
}

bool CoinBox::Offered() {
    return !MPrefs::HasKey(kGivenKey);
}

CoinBox* CoinBox::Create(Transform* panels) {
    layout::Built ui = panelkit::BuildPanel(panels, rewardlayout::Rewards().coinBox);
    GameObject* root = ui.root()->gameObject();
    auto* gift = root->AddComponent<CoinBox>();
    gift->claim = ui.Get<Button>("claim");
    gift->rewardtxt = ui.Get<Text>("reward/rewardtxt");
    gift->coinfrom = ui.At("boxParent");
    BoxAnim* box = BoxAnim::Create(ui.At("boxParent"));
    // The gift's box waits full size in the middle of its panel, not in a corner.
    box->smallScale = {1, 1, 1};
    box->smallPlace = {0, 0, 0};
    box->coinRestY = 10;
    box->transform()->SetLocalScale(box->smallScale);
    box->transform()->SetLocalPosition(box->smallPlace);
    gift->boxanim = box;
    WeakRef<CoinBox> self(gift);
    gift->claim->onClick.Add([self] {
        if (CoinBox* c = self.Get()) c->OnClaimBtnClick();
    });
    // The gift is taken, not dismissed: the back key leaves it open.
    root->GetComponent<Panel>()->easytoClose = false;
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return gift;
}

void CoinBox::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::CoinBox, this);
    gameObject()->SetActive(false);
}

void CoinBox::OnDestroy() {
    Unsubscribe();
    PanelManager::Unregister(PanelKind::CoinBox, this);
    ReleaseSingleton(single, this);
}

void CoinBox::OnEnable() {
    if (Optional(GameCommon::single)) GameCommon::single->escape = false;
    const std::string amount = std::to_string(Amount());
    if (rewardtxt) rewardtxt->SetText("x" + amount);
    if (boxanim && boxanim->cointext) boxanim->cointext->SetText("x " + amount);
    if (claim) claim->SetInteractable(Offered());
    if (boxanim && boxanim->pts && !boxanim->pts->isPlaying()) boxanim->pts->Play();
}

void CoinBox::OnClaimBtnClick() {
    // One gift per player: a second tap, or a panel shown again after it was given, pays nothing.
    if (!Offered() || !boxanim) return;
    Unsubscribe();
    WeakRef<CoinBox> self(this);
    ended_ = BoxAnim::onAnimEnd->Add([self] {
        if (CoinBox* c = self.Get()) c->Close();
    });
    opened_ = BoxAnim::onBoxOpened->Add([self] {
        if (CoinBox* c = self.Get()) c->AddCoin();
    });
    {
        // Given and owed in one write: quitting while the box opens pays the gift at the next
        // start (the coin counter pays debts when it starts), never twice and never not at all.
        PrefsTransaction write;
        MPrefs::SetInt(kGivenKey, 1);
        boxreward::Owe(Amount());
    }
    boxanim->OpenBoxAndReturnTime();
    if (claim) claim->SetInteractable(false);
    AudioManager::Click();
}

void CoinBox::AddCoin() {
    if (CoinPanel* c = CoinPanel::single) c->SetHighSorting();
    int paid = boxreward::PayOwedFrom(coinfrom);
    Log::Infof("welcome gift paid : ", paid);
}

void CoinBox::Close() {
    Unsubscribe();
    if (CoinPanel* c = CoinPanel::single) c->SetNormalSorting();
    if (Expected(PanelManager::single)) PanelManager::single->CloseCoinBox(0.3f);
}

void CoinBox::Unsubscribe() {
    if (opened_ >= 0) BoxAnim::onBoxOpened->Remove(opened_);
    if (ended_ >= 0) BoxAnim::onAnimEnd->Remove(ended_);
    opened_ = ended_ = -1;
}

}  // namespace emblemix
