// The start screen's daily challenge button: shown in the languages that have the quiz,
// locked below its unlock level (a tap then says so), with a dot while something waits.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/analytics/FlurryMsg.h"
#include "game/daily/DailyChallenge.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/audio/AudioManager.h"
#include "game/ui/HintObject.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {

void ChallengeBtn::Awake() {
    MPrefs::SetInt("HasChallenge", 1);
    limitLevel = LimitLevelFor(MPrefs::GetLanguage(), ChallengeBtnTest::HasTest(), ChallengeBtnTest::GetType());
    if (limitLevel == 0) gameObject()->SetActive(false);
}

void ChallengeBtn::Start() {
    // The panel of this scene has read the date and marked the month's boxes by then.
    WeakRef<ChallengeBtn> self(this);
    Invoke(
        [self] {
            if (ChallengeBtn* b = self.Get()) b->SetHotPoint();
        },
        0.05f);
}

void ChallengeBtn::SetHotPoint() {
    if (!hotPoint) return;
    hotPoint->SetActive(DailyChallenge::HotPointDue() && GameDataStore::level() >= limitLevel);
}

void ChallengeBtn::OnClick() {
    limitLevel = kUnlockLevel;
    AudioManager::Click();
    if (GameDataStore::level() < limitLevel) {
        if (Expected(hintObj)) {
            hintObj->SetText(Language::LanguageService::Localized("UnlockAfterLevel15", "Unlocks after level 15"));
            hintObj->Show(1.0f);
        }
        return;
    }
    FlurryMsg::Report("Button", "Interface_0", "Challenge");
    PanelManager* pm = PanelManager::single;
    DailyChallenge* panel = DailyChallenge::single;
    if (!Expected(pm) || !Expected(panel)) return;
    pm->OpenDailyChallenge(0);
    // Another panel is open (the manager shows one at a time): nothing to remember.
    if (pm->activePanel != pm->dailyChallenge()) return;
    panel->SetActiveDay(DailyChallenge::nowday);
    DailyChallenge::isopen = true;
}

}  // namespace emblemix
