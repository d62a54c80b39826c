#pragma once
// The statistics panel: the player's own record, opened from the start screen and from a
// level's pause panel. Every figure is read from the profile each time the panel opens.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/RunState.h"

namespace engine {
class Text;
}  // namespace engine

namespace emblemix {

class StatsPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<StatsPanel> single{};

    // Levels solved, per language the settings offer.
    std::vector<std::pair<std::string, engine::Text*>> levels;
    engine::Text* averageTime = nullptr;
    engine::Text* bestTime = nullptr;
    engine::Text* streak = nullptr;
    engine::Text* bestStreak = nullptr;
    engine::Text* monthStars = nullptr;
    engine::Text* missions = nullptr;
    engine::Text* coinsEarned = nullptr;
    engine::Text* coinsSpent = nullptr;

    // How far back the best daily streak is looked for: to the install day, but at least
    // the calendar's reach (past days can be played) and at most ten years.
    static constexpr int kStreakDaysCalendar = 400;
    static constexpr int kStreakDaysMost = 3660;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Writes every figure into its label.
    void Refresh();
    void Close();

    // "0:42", "12:05", "1:02:09"; a dash for none.
    static std::string Duration(std::optional<int> seconds);
    // Days in a row with a daily challenge record: the run that ends today (or yesterday,
    // while today is still to play) and the longest run among the `days` days up to today.
    struct Streaks {
        int current = 0;
        int best = 0;
    };
    static Streaks DailyStreaks(const engine::DateTime& today, int days,
                                const std::function<bool(const engine::DateTime&)>& played);
};

}  // namespace emblemix
