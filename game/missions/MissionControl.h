#pragma once
// The daily missions: six drawn each game day from nine built-in definitions, advanced by
// triggers from the level screen, the boosts, the level-complete banner, the ad rules and a
// play timer, collected for activity points that open three activity boxes. One controller
// per run; it survives scene changes. Progress is saved to "/mission_" + i + ".json" in the
// data folder after every change.
#include "engine/core/RunState.h"
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "game/missions/Mission.h"

namespace emblemix {

class MissionControl : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<MissionControl> single{};

    static constexpr int mission_num = 6;
    static constexpr int max_Activity = 100;
    static constexpr std::array<int, 3> reward_points = {30, 70, 100};
    static constexpr std::array<int, 3> reward = {5, 10, 20};
    // Tier 1 has 3 definitions, tier 2 has 4, tier 3 has 2.
    static constexpr std::array<int, 3> kTierSizes = {3, 4, 2};
    // Seconds of real time between two ticks of the play timer.
    static constexpr float kTimerStep = 5;
    static constexpr const char* kDayKey = "Mission Day";

    static constexpr engine::RunValue<std::vector<Mission>> mission_list{};
    static constexpr engine::RunValue<int> now_Activity{0};
    static constexpr engine::RunValue<std::map<std::string, Explain, std::less<>>> ExplainDic{};

    std::vector<Mission> toast_list;
    int mission_time = 0;

    // The controller of this run, made (and kept across scenes) when missing.
    static MissionControl* Ensure();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Loads or draws the day's missions and starts the play timer.
    void Check();
    void TriggerMission(std::string_view type, std::string_view levelword = {}, int minutes = 0);
    void MissionComplete();
    void PushMissionToast();
    void PushOneToast(const Mission& mission, float life);
    void PushToasts(const std::vector<Mission>& missions);
    void ResetByDaypass();
    void InitMission();
    void ReadMission();
    void SaveMission();
    void ReadAllExplain();
    // The how-to texts of the definition whose English text is `englishText`; defaults when none.
    Explain GetUpdatadExplain(std::string_view englishText) const;
    bool isDayPass();

    // Collects a complete mission: adds its points and marks it collected. False when it is
    // not complete or was collected before (nothing changes then).
    static bool GetActivity(Mission& mission);
    static void SetActivityBoxState(int i, int state);
    static int GetActivityBoxState(int i);
    static void SetActivityADBoxState(int j, int state);
    static int GetActivityADBoxState(int j);

    // The definition path of mission `n` of `tier` ("Mission/Level_2/mission_3").
    static std::string DefinitionPath(int tier, int n);
    // The saved file of the mission at list position i.
    static std::string SavePath(int i);
    // The tier-2 pair a draw of k gives (k and k + 1, 5 wrapping to 1).
    static std::array<int, 2> TierTwoPair(int k);
    // The game-day rule: the hours from `stored` to `now` plus the stored hour of day reach 24.
    static bool IsNewGameDay(const engine::DateTime& stored, const engine::DateTime& now);

    // Whether the timer runs (after Check).
    bool timerRunning() const { return timerOn_; }

private:
    // Tier and number of every definition, in reading order.
    static std::vector<std::pair<int, int>> Definitions();
    static bool ReadDefinition(int tier, int n, Mission& out);
    void Append(int tier, int n);
    void StartAfresh();

    bool timerOn_ = false;
    float timerAcc_ = 0;
};

}  // namespace emblemix
