#pragma once
// One per scene: the pause and back-key flags of the current scene, and the coin balance
// and bonus counter that the coin panel changes.
#include "engine/core/RunState.h"
#include <string>

#include "engine/core/Component.h"

namespace emblemix {

class GameCommon : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<GameCommon> single{};

    // The back key may act on the level complete panel.
    bool escape = false;
    // Set by the level controller's pause.
    bool pause = false;

    void Awake() override;
    void OnDestroy() override;
    void SetPause(bool b) { pause = b; }

    static std::string language();
    // Special levels are not part of this game's design: none is special unless the
    // "specialLevel" setting (the --special-level flag of test runs) names one.
    static bool isSpcialLevel();
    static bool IsSpecialLevel(int level);
    static constexpr const char* kSpecialLevelSetting = "specialLevel";
    // "Bonus Count"; a stored count below 0 reads as 0 (logged).
    static int bonus();
    // "Total Coin", created as 0 when missing; a stored balance below 0 is logged and
    // stored as 0.
    static int totalCoin();
    // Balances are never negative: a lower value is stored as 0 (logged). The change is
    // counted as coins earned or spent (PlayerStats) in the same write.
    static void SetCoin(int n);
    // Stores balance + n, kept within 0 and the int range.
    static void AddCoin(int n);
};

}  // namespace emblemix
