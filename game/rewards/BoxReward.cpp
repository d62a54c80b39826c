#include "game/rewards/BoxReward.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/profile/GameCommon.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"

using namespace engine;

namespace emblemix::boxreward {

int Owed() {
    // One box is owed at a time, so a debt is never more than one box pays: a damaged store
    // holding more pays that much and no more.
    int stored = MPrefs::GetInt(kOwedKey, 0);
    int most = CostTest::MostABoxPays();
    if (stored >= 0 && stored <= most) return stored;
    int used = std::clamp(stored, 0, most);
    LogStoredOutOfRange(kOwedKey, stored, "0.." + std::to_string(most), used);
    return used;
}

void Owe(int coins) {
    if (coins <= 0) return;
    long long owed = static_cast<long long>(Owed()) + std::min(coins, CostTest::MostABoxPays());
    MPrefs::SetInt(kOwedKey, static_cast<int>(std::min<long long>(owed, CostTest::MostABoxPays())));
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
