#include "game/rewards/BoxReward.h"

#include <string>

#include "engine/core/Log.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"

using namespace engine;

namespace emblemix::boxreward {

int Owed() {
    return MPrefs::GetInt(kOwedKey, 0);
}

void Owe(int coins) {
    if (coins <= 0) return;
    MPrefs::SetInt(kOwedKey, Owed() + coins);
}

int PayOwed() {
    int owed = Owed();
    if (owed <= 0) return 0;
    // The debt goes first: a credit is stored at once below, in this same frame.
    MPrefs::DeleteKey(kOwedKey);
    if (CoinPanel::single && !CoinPanel::single->IsDestroyed())
        CoinPanel::single->AddCoin_New(owed, true);
    else
        GameCommon::AddCoin(owed);
    Log::Infof("coin box paid : ", owed);
    return owed;
}

}  // namespace emblemix::boxreward
