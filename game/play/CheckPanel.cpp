/*
 * Asks for confirmation before a level is skipped. On waking, the panel registers with the panel
 * manager and switches itself off; each time it is enabled it composes its message from the price,
 * the charging rule and whether the level was solved before. Yes and no both close through the
 * manager, and the work waits for the completion callback: it hides the panel and, for yes, runs
 * the confirm callback or the controller's skip.
 */
#include "game/play/CheckPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/GameData.h"
#include "game/play/Boosts.h"
#include "game/play/GameControl.h"
#include "game/play/HintShower.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


void CheckPanel::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Check, this);
    // Comes after the registration, so the manager already knows the panel while it is off.
    gameObject()->SetActive(false);
}

void CheckPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Check, this);
    engine::ReleaseSingleton(single, this);
}

std::string CheckPanel::Message(bool charged, bool solved) {
    // The free case is tested first below, so a free skip does not mention that the level was
    // solved.
    bool free = !charged && !BoostsCharge();
    std::string format =
        free     ? GameControl::Localized("ItemCheck_long",
                                          "Skipping is free this time! Later a skip costs {0} coins. "
                                          "Skip this level?")
        : solved ? GameControl::Localized("ItemCheck_solved",
                                          "You have solved this level already. Skip it again for {0} coins?")
                 : GameControl::Localized("ItemCheck_short", "Skip this level for {0} coins?");
    std::string price = std::to_string(HintShower::price3);
    // Replaces every placeholder in a translation and resumes behind the inserted price, so the
    // loop cannot find its own output.
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + price.size()))
        format.replace(at, 3, price);
    return format;
}

// With 9 as the highest level, playing level 4 counts as solved; a confirm callback switches that
// test off.
void CheckPanel::OnEnable() {
    // A level below the highest one reached was solved before: the coins buy nothing new.
    bool solved = !confirm && GameControl::single && GameControl::single->state.level < GameData::level();
    if (txt) txt->SetText(Message(static_cast<bool>(confirm), solved));
}

void CheckPanel::Hide() {
    if (zheim) {
        Color c = zheim->color();
        c.a = 0;
        zheim->SetColor(c);
    }
    if (panel) panel->SetActive(false);
}

void CheckPanel::CheckTrue() {
    // The close takes 0.3 s, during which the panel may be destroyed, so the callback checks it
    // before use.
    WeakRef<CheckPanel> self(this);
    auto done = [self] {
        Log::Info("True");
        CheckPanel* p = self.Get();
        if (p) p->Hide();
        if (p && p->confirm)
            p->confirm();
        else if (engine::Expected(GameControl::single))
            GameControl::single->SkipThisLevel();
    };
    // Without a manager the callback runs at once, so the answer still takes effect.
    if (engine::Expected(PanelManager::single))
        PanelManager::single->CloseCheckPanel(0.3f, done);
    else
        done();
    AudioManager::Click();
}

void CheckPanel::Close() {
    AudioManager::Click();
    WeakRef<CheckPanel> self(this);
    auto done = [self] {
        if (CheckPanel* p = self.Get()) p->Hide();
    };
    if (engine::Expected(PanelManager::single))
        PanelManager::single->CloseCheckPanel(0.3f, done);
    else
        done();
}

}  // namespace emblemix
