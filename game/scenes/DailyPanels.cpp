#include "game/scenes/DailyPanels.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ads/AdManager.h"
#include "game/daily/DailyPanel.h"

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
    return panel;
}


}  // namespace emblemix
