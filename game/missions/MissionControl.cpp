/*
 * Runs the day's missions from draw to collection. Check either draws a new set or reads the saved
 * one, then starts the timer; after that, TriggerMission advances the matching records,
 * MissionComplete marks and announces those that reached their target, and SaveMission writes what
 * changed. The list, the activity sum and the dictionary of texts are shared by the whole run, and
 * the mission panel reads them directly. The activity sum has no stored copy of its own: it is
 * rebuilt from the collected records.
 */
#include "game/missions/MissionControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/store/Prefs.h"
#include "game/analytics/FlurryMsg.h"
#include "game/profile/DateTimeConvert.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/missions/TopToast.h"

using namespace engine;

namespace emblemix {


namespace {
constexpr const char* kDateFormat = "MM/dd/yyyy HH:mm:ss";
}

MissionControl* MissionControl::Ensure() {
    if (single && !single->IsDestroyed()) return single;
    auto* go = GameObject::Create("MissionControl");
    return go->AddComponent<MissionControl>();
}

// A second controller fails the claim and does nothing more. Missions start with the tutorial
// over, where a stored step of 3 still counts as inside it and 4 or a negative one as past it, and
// from level 5 on. Until Check has run the list stays empty and triggers are ignored.
void MissionControl::Awake() {
    if (!ClaimSingleton(single, this, SingletonRule::Persistent)) return;
    bool tutorialOver = MPrefs::HasKey(PlayerKeyManager::tutorialstep) &&
                        (MPrefs::GetInt(PlayerKeyManager::tutorialstep) < 0 ||
                         MPrefs::GetInt(PlayerKeyManager::tutorialstep) > 3);
    if (tutorialOver && GameDataStore::level() > 4) Check();
}

void MissionControl::OnDestroy() {
    ReleaseSingleton(single, this);
}

std::vector<std::pair<int, int>> MissionControl::Definitions() {
    std::vector<std::pair<int, int>> out;
    for (int tier = 1; tier <= 3; tier++)
        for (int n = 1; n <= kTierSizes[tier - 1]; n++) out.emplace_back(tier, n);
    return out;
}

std::string MissionControl::DefinitionPath(int tier, int n) {
    return "Mission/Level_" + std::to_string(tier) + "/mission_" + std::to_string(n);
}

std::string MissionControl::SavePath(int i) {
    return (Paths::persistentDataPath() / ("mission_" + std::to_string(i) + ".json")).string();
}

// The modulo comes before the + 1: k = 1 gives {1, 2} and k = 4 gives {4, 4 % 4 + 1} = {4, 1}. For
// k from 1 to 4 the two numbers differ, so no mission is drawn twice.
std::array<int, 2> MissionControl::TierTwoPair(int k) {
    return {k, k % 4 + 1};
}

// `out` is written only on success; a missing or damaged definition is logged and reported as
// false.
bool MissionControl::ReadDefinition(int tier, int n, Mission& out) {
    std::string path = DefinitionPath(tier, n);
    auto asset = Resources::Load<TextAsset>(path);
    if (!asset) {
        Log::Errorf("mission definition ", path, " is missing");
        return false;
    }
    std::string error;
    auto m = Mission::FromJson(asset->text(), &error);
    if (!m) {
        Log::Errorf("mission definition ", path, " is damaged: ", error);
        return false;
    }
    out = *m;
    return true;
}

void MissionControl::ReadAllExplain() {
    for (auto [tier, n] : Definitions()) {
        Mission m;
        if (ReadDefinition(tier, n, m)) ExplainDic[m.explain.English] = m.explain;
    }
}

Explain MissionControl::GetUpdatadExplain(std::string_view englishText) const {
    if (auto it = ExplainDic->find(englishText); it != ExplainDic->end()) return it->second;
    return {};
}

bool MissionControl::IsNewGameDay(const DateTime& stored, const DateTime& now) {
    return DateTimeConvert::IsNewGameDay(stored, now);
}

// Asking also answers: a true result has already stored the new time, so a second call on the same
// day returns false. The caller must therefore draw the missions whenever it gets true. A first
// run, with no stored day, counts as a new day.
bool MissionControl::isDayPass() {
    DateTime now = Clock::Now();
    if (!MPrefs::HasKey(kDayKey)) {
        MPrefs::SetString(kDayKey, now.ToString(kDateFormat));
        return true;
    }
    DateTime t = DateTimeConvert::StoredForWait(kDayKey, DateTimeConvert::ConvertToDateTime(MPrefs::GetString(kDayKey)), now);
    if (IsNewGameDay(t, now)) {
        MPrefs::SetString(kDayKey, now.ToString(kDateFormat));
        return true;
    }
    return false;
}

void MissionControl::Check() {
    // Has to come first, since ReadMission rejects a record whose English text is not in the
    // dictionary.
    ReadAllExplain();
    // The new day's mark and its reset boxes are committed after the day's records are on
    // disk: a kill on the way draws the day again at the next start, and never leaves
    // yesterday's collected missions next to boxes that can be opened again.
    engine::PrefsTransaction write;
    if (isDayPass()) {
        ResetByDaypass();
        InitMission();
        SaveMission();
    } else {
        ReadMission();
    }
    timerOn_ = true;
}

// The two kinds of box count differently. Activity boxes run from 1 to 3 and start at 0, not
// collected; bonus boxes run from 0 to 2 and start at 1, available.
void MissionControl::ResetByDaypass() {
    now_Activity = 0;
    for (int i = 1; i <= 3; i++) SetActivityBoxState(i, 0);
    for (int j = 0; j <= 2; j++) SetActivityADBoxState(j, 1);
    mission_list->clear();
}

// A definition that cannot be read is left out, so the list can end up shorter than mission_num.
void MissionControl::Append(int tier, int n) {
    Mission m;
    if (!ReadDefinition(tier, n, m)) return;
    mission_list->push_back(m);
    FlurryMsg::Report_OnMissionDistribution(tier, m.explain.English);
}

// All three of tier 1, two of tier 2 and one of tier 3 make the six of mission_num. The draws must
// stay within kTierSizes, so their bounds change together with it.
void MissionControl::InitMission() {
    Log::Info("Init Mission!!!");
    for (int n = 1; n <= 3; n++) Append(1, n);
    int k = Random::Range(1, 5);
    for (int n : TierTwoPair(k)) Append(2, n);
    Append(3, Random::Range(1, 3));
}

void MissionControl::SaveMission() {
    // The list position is the file number, and ReadMission relies on the same order. A failed
    // write is logged and the remaining records are still tried.
    for (size_t i = 0; i < mission_list->size(); i++) {
        std::string path = SavePath(static_cast<int>(i));
        // A trigger changes one or two of the six records: the others stay as they are on
        // disk and cost no write.
        if (auto old = Files::ReadAll(path); old && *old == mission_list[i].ToJson()) continue;
        if (!Mission::Save(mission_list[i], path)) Log::Errorf("mission ", i, " could not be saved");
    }
}

// The stored day is left as it is: the fresh set belongs to the day already running, and the next
// start reads it back instead of drawing again.
void MissionControl::StartAfresh() {
    ResetByDaypass();
    InitMission();
    SaveMission();
}

// All or nothing: the first record that is missing, damaged, unknown or out of range discards
// those already read and draws a whole new set.
void MissionControl::ReadMission() {
    mission_list->clear();
    now_Activity = 0;
    for (int i = 0; i < mission_num; i++) {
        std::string path = SavePath(i);
        auto bytes = Files::ReadAll(path);
        std::string error = "missing";
        std::optional<Mission> m = bytes ? Mission::FromJson(*bytes, &error) : std::nullopt;
        if (m && !ExplainDic->contains(m->explain.English)) {
            error = "unknown mission \"" + m->explain.English + "\"";
            m.reset();
        } else if (m && (m->reward < 0 || m->reward > max_Activity || m->target_progress < 1)) {
            // No definition pays more than the whole bar; summing such rewards would run past
            // the int range.
            error = "reward " + std::to_string(m->reward) + " for a target of " + std::to_string(m->target_progress);
            m.reset();
        }
        if (!m) {
            Log::Warningf("mission record ", i, " unreadable (", error, "): today's missions start afresh");
            StartAfresh();
            return;
        }
        // The texts come from the current definition, so a reworded translation reaches missions
        // saved earlier.
        m->explain = ExplainDic[m->explain.English];
        // The play timer counts from 0 in each run, so the minutes of an earlier run do not carry
        // over to an unfinished mission.
        if (m->type == "TimeSpan" && !m->isComplete) m->now_progress = 0;
        // std::clamp needs its lower bound not above the upper one; the check for a target of at
        // least 1 guarantees that.
        m->now_progress = std::clamp(m->now_progress, 0, m->target_progress);
        // A record collected before counts towards today's activity again.
        if (m->isDone) now_Activity += m->reward;
        mission_list->push_back(*m);
    }
}

// "TimeSpan" sets the progress to the minutes played, while other types add 1. A finished time
// mission is held at its target, because the minutes of a later run begin again at 1 and would
// pull it down.
void MissionControl::TriggerMission(std::string_view type, std::string_view levelword, int minutes) {
    (void)levelword;
    if (mission_list->empty()) return;
    bool any = false;
    for (Mission& m : mission_list) {
        if (m.type != type) continue;
        any = true;
        if (type == "TimeSpan")
            m.now_progress = (m.isComplete || m.isDone) ? m.target_progress : minutes;
        else
            m.AddProgress(1);
    }
    if (!any) return;
    // Completion is marked before saving, so the new progress and the flag reach the disk in the
    // same record.
    MissionComplete();
    SaveMission();
}

// isComplete is set once and stays set, so a mission gets one toast however many triggers follow.
void MissionControl::MissionComplete() {
    for (Mission& m : mission_list) {
        if (m.Complete() && !m.isComplete) {
            m.isComplete = true;
            toast_list.push_back(m);
            FlurryMsg::Report_OnMissionDone(m.level, m.explain.English);
        }
    }
    PushMissionToast();
}

void MissionControl::PushMissionToast() {
    if (toast_list.size() == 1)
        PushOneToast(toast_list.front(), 3);
    else if (toast_list.size() > 1)
        PushToasts(toast_list);
    toast_list.clear();
}

void MissionControl::PushOneToast(const Mission& mission, float life) {
    TopToast::Show(mission, life, 0);
}

void MissionControl::PushToasts(const std::vector<Mission>& missions) {
    // One after another, each living 1 s, 1 s apart.
    for (size_t i = 0; i < missions.size(); i++) TopToast::Show(missions[i], 1, static_cast<float>(i) * 2);
}

// Unscaled time keeps counting while the game's time scale is 0. The loop catches up after a long
// frame: 12 s give two ticks and leave 2 s for later. mission_time grows by 5, so the twelfth tick
// lands exactly on 60 and reports minute 1; a step that is not a whole divisor of 60 would miss
// minutes.
void MissionControl::Update() {
    if (!timerOn_) return;
    timerAcc_ += Time::unscaledDeltaTime();
    while (timerAcc_ >= kTimerStep) {
        timerAcc_ -= kTimerStep;
        mission_time += static_cast<int>(kTimerStep);
        if (mission_time % 60 == 0) TriggerMission("TimeSpan", {}, mission_time / 60);
    }
}

// Changes memory only; the caller has to save afterwards, as MissionItem::GetReward does.
bool MissionControl::GetActivity(Mission& mission) {
    if (!mission.isComplete || mission.isDone) return false;
    now_Activity += mission.reward;
    mission.isDone = true;
    return true;
}

// i is 1 to 3; state 1 means collected, 0 not yet.
void MissionControl::SetActivityBoxState(int i, int state) {
    MPrefs::SetInt("BOX_STATE_" + std::to_string(i), state);
}

int MissionControl::GetActivityBoxState(int i) {
    return MPrefs::GetInt("BOX_STATE_" + std::to_string(i));
}

// j is 0 to 2; state 1 means available, 0 used up, the reverse of the activity boxes.
void MissionControl::SetActivityADBoxState(int j, int state) {
    MPrefs::SetInt("ADBOX_STATE_" + std::to_string(j), state);
}

int MissionControl::GetActivityADBoxState(int j) {
    return MPrefs::GetInt("ADBOX_STATE_" + std::to_string(j));
}

}  // namespace emblemix
