/*
 * Builds the daily panels for a scene and ties each to the rewarded videos. Each builder creates
 * its panel, then registers a route under a reward reason, so a watched video reaches the panel
 * that offered it. The routes and the button hold weak references, so a late callback finds
 * nothing to call once its target is gone.
 */
#include "game/scenes/DailyPanels.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ads/AdManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/daily/ChallengeLayouts.h"
#include "game/daily/DailyChallenge.h"
#include "game/daily/DailyLunpanTest.h"
#include "game/daily/DailyPanel.h"
#include "game/ui/HintObject.h"
#include "game/ui/Layout.h"

using namespace engine;

namespace emblemix {

DailyPanel* BuildDailyPanel(Transform* panels) {
    DailyPanel* panel = DailyPanel::Create(panels);
    WeakRef<DailyPanel> self(panel);
    AdRewardRoutes::Route route;
    route.reward = [self] {
        if (DailyPanel* p = self.Get()) p->DoubleDailyReward();
    };
    route.dismiss = [self] {
        if (DailyPanel* p = self.Get()) p->CloseAds();
    };
    AdManager::Routes().Register(panel, reward_reason::kSignInDouble, std::move(route));
    // The wheel form opens in the week's place; the week's panel keeps the game day and
    // records the sign-in.
    if (DailyLunpanTest::Chosen()) DailyLunpanTest::Create(panels, panel);
    return panel;
}

DailyChallenge* BuildDailyChallenge(Transform* panels, layout::Built& screen) {
    DailyChallenge* panel = DailyChallenge::Create(panels);
    WeakRef<DailyChallenge> self(panel);
    AdRewardRoutes::Route route;
    // Only a reward is set: unlike the sign-in panel, this one has nothing to do when the video is
    // closed.
    route.reward = [self] {
        if (DailyChallenge* p = self.Get()) p->EarnAdBoxReward();
    };
    AdManager::Routes().Register(panel, reward_reason::kMonthlyBox, std::move(route));

    const auto& tables = challengelayout::Challenge();
    GameObject* face = screen["Menu/DailyBtn"];
    // A screen without this button still gets the panel and its route, just no way to open it from
    // the menu.
    if (!face) return panel;
    // Both tables go in before the lookups below, which need hintObj, its text and hotPoint to
    // exist.
    screen.Add(tables.button, "Menu/DailyBtn");
    screen.Add(tables.hint, "Menu");
    auto* hint = screen["Menu/hintObj"]->AddComponent<HintObject>();
    hint->hintText = screen.Get<engine::Text>("Menu/hintObj/hintText");
    hint->groupCanvas = screen["Menu/hintObj"]->AddComponent<engine::CanvasGroup>();
    auto* btn = face->AddComponent<ChallengeBtn>();
    btn->hotPoint = screen["Menu/DailyBtn/hotPoint"];
    btn->hintObj = hint;
    WeakRef<ChallengeBtn> button(btn);
    screen.Get<engine::Button>("Menu/DailyBtn")->onClick.Add([button] {
        if (ChallengeBtn* b = button.Get()) b->OnClick();
    });
    // Its wake hides it again in the languages without the quiz.
    face->SetActive(true);
    return panel;
}


}  // namespace emblemix
