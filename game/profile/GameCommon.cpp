/*
 * Keeps the coin balance and reads the bonus counter, both in MPrefs, and tells whether a level is
 * special. Every coin change made here ends in SetCoin, which also reports it to the player
 * statistics, so a balance written past it would be missing from the earned and spent counts.
 */
#include "game/profile/GameCommon.h"

#include <algorithm>
#include <climits>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerStats.h"
#include "game/profile/PlayerKeyManager.h"

namespace emblemix {


bool GameCommon::isSpcialLevel() {
    return IsSpecialLevel(GameDataStore::playingLevel());
}

bool GameCommon::IsSpecialLevel(int level) {
    const int special = engine::Settings::GetInt(kSpecialLevelSetting, 0);
    // Without the setting `special` is 0, so even a level of 0 does not count as special.
    return special > 0 && level == special;
}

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
    int stored = MPrefs::GetInt(PlayerKeyManager::BONUS_COUNT);
    if (stored >= 0) return stored;
    // Unlike totalCoin, this leaves the bad value in the store.
    LogStoredOutOfRange(PlayerKeyManager::BONUS_COUNT, stored, "0.." + std::to_string(INT_MAX), 0);
    return 0;
}

int GameCommon::totalCoin() {
    if (!MPrefs::HasKey(PlayerKeyManager::coin)) MPrefs::SetInt(PlayerKeyManager::coin, 0);
    int stored = MPrefs::GetInt(PlayerKeyManager::coin);
    if (stored >= 0) return stored;
    // A balance is never negative; this one did not come from the game.
    LogStoredOutOfRange(PlayerKeyManager::coin, stored, "0.." + std::to_string(INT_MAX), 0);
    MPrefs::SetInt(PlayerKeyManager::coin, 0);
    return 0;
}

void GameCommon::SetCoin(int n) {
    if (n < 0) {
        engine::Log::Warningf("SetCoin: a balance of ", n, " stored as 0");
        n = 0;
    }
    // The balance and the earned or spent count change in one write.
    const int before = MPrefs::HasKey(PlayerKeyManager::coin) ? std::max(0, MPrefs::GetInt(PlayerKeyManager::coin)) : 0;
    // The old balance was read above, before the new one replaces it, and raised to at least 0, so
    // going from a stored -5 to 10 counts as 10 coins, not 15.
    engine::PrefsTransaction write;
    MPrefs::SetInt(PlayerKeyManager::coin, n);
    playerstats::RecordCoinChange(before, n);
}

void GameCommon::AddCoin(int n) {
    // The sum is made in 64 bits because a large balance plus n can pass the int range. A spend
    // larger than the balance, such as 30 - 50, reaches SetCoin as -20 and is stored as 0.
    long long sum = static_cast<long long>(totalCoin()) + n;
    if (sum > INT_MAX) sum = INT_MAX;
    SetCoin(static_cast<int>(sum));
}

}  // namespace emblemix
