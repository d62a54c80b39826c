#include "game/rewards/BoxReward.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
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
    // Kept within the int range, whatever a damaged store already holds.
    long long owed = static_cast<long long>(std::max(0, Owed())) + coins;
    MPrefs::SetInt(kOwedKey, static_cast<int>(std::min<long long>(owed, INT_MAX)));
}

namespace {

int Pay(engine::Transform* from, bool curve) {
    int owed = Owed();
    if (owed <= 0) return 0;
    // The debt goes and the credit is stored in one write, so a kill pays it once or not yet.
    engine::PrefsTransaction write;
    MPrefs::DeleteKey(kOwedKey);
    if (CoinPanel::single && !CoinPanel::single->IsDestroyed()) {
        if (curve)
            CoinPanel::single->AddCoin_Old(owed, from);
        else
            CoinPanel::single->AddCoin_New(owed, true);
    } else {
        GameCommon::AddCoin(owed);
    }
    Log::Infof("coin box paid : ", owed);
    return owed;
}

}  // namespace

int TakeOwed() {
    int owed = Owed();
    if (owed <= 0) return 0;
    engine::PrefsTransaction write;
    MPrefs::DeleteKey(kOwedKey);
    GameCommon::AddCoin(owed);
    Log::Infof("coin box paid : ", owed);
    return owed;
}

int PayOwed() {
    return Pay(nullptr, false);
}

int PayOwedFrom(engine::Transform* from) {
    return Pay(from, true);
}

}  // namespace emblemix::boxreward
