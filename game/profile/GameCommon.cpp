#include "game/profile/GameCommon.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"

namespace emblemix {

GameCommon* GameCommon::single = nullptr;

void GameCommon::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::FirstStays);
}
void GameCommon::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

std::string GameCommon::language() {
    return GameDataStore::lang();
}
int GameCommon::bonus() {
    return MPrefs::GetInt(PlayerKeyManager::BONUS_COUNT);
}

int GameCommon::totalCoin() {
    if (!MPrefs::HasKey(PlayerKeyManager::coin)) MPrefs::SetInt(PlayerKeyManager::coin, 0);
    return MPrefs::GetInt(PlayerKeyManager::coin);
}

void GameCommon::SetCoin(int n) {
    if (n < 0) {
        engine::Log::Warningf("SetCoin: a balance of ", n, " stored as 0");
        n = 0;
    }
    MPrefs::SetInt(PlayerKeyManager::coin, n);
}

void GameCommon::AddCoin(int n) {
    long long sum = static_cast<long long>(totalCoin()) + n;
    if (sum > INT_MAX) sum = INT_MAX;
    SetCoin(static_cast<int>(sum));
}

}  // namespace emblemix
