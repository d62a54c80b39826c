/*
 * Turns one row of experiment data into a group number kept in the preferences, and answers
 * questions about the experiment from that number. Enrol checks eligibility, draws, stores and
 * then reports; the other functions read the stored value back each time, so nothing is cached
 * here. Reporting depends on the key being present, so the store has to come before the enrolment
 * report.
 */
#include "game/experiments/Experiment.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/profile/GameDataStore.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/experiments/ExperimentReport.h"
#include "game/experiments/Experiments.h"

namespace emblemix::experiment {

namespace {

bool InstalledInEnglish() {
    return engine::Prefs::GetString("InstallLanguage") == "English";
}

bool InChina() {
    return Experiments::isTestArea(std::vector<std::string>{"cn"});
}

}  // namespace

int GroupOf(const ExperimentDef& def) {
    return engine::Prefs::GetInt(def.key, def.missingGroup);
}

bool IsActive(const ExperimentDef& def) {
    return def.live && engine::Prefs::HasKey(def.key);
}

// With three groups, a stored 5 gives the first name, or an empty string when the row sets
// noNameOutsideTable.
std::string GroupName(const ExperimentDef& def) {
    int group = GroupOf(def);
    if (group >= 0 && group < static_cast<int>(def.groups.size())) return std::string(def.groups[group]);
    if (def.noNameOutsideTable || def.groups.empty()) return {};
    return std::string(def.groups.front());
}

bool IsEligible(const ExperimentDef& def) {
    switch (def.eligibility) {
        case Eligibility::NewPlayer:
            return GameDataStore::isNewPlayer();
        case Eligibility::NewPlayerInLanguage:
            return GameDataStore::isNewPlayer() && (GameDataStore::TestMode || GameDataStore::lang() == def.language);
        case Eligibility::NewPlayerInstallEnglish:
            if (def.testModeAccepts && GameDataStore::TestMode) return true;
            // The draw comes last, so it is made only for a new English install outside cn. A
            // share of 3 accepts 0, 1 and 2. Each call draws afresh, so two calls for one player
            // can disagree.
            return GameDataStore::isNewPlayer() && InstalledInEnglish() &&
                   (InChina() || engine::Random::Range(0, 10) < def.share);
        case Eligibility::EnglishKeyboard:
            return InstalledInEnglish() && (InChina() || engine::Random::Range(0, 5) == 0);
        case Eligibility::Never:
        case Eligibility::NoEnrolment:
            return false;
    }
    return false;
}

void Enrol(const ExperimentDef& def) {
    if (def.eligibility == Eligibility::NoEnrolment) return;
    if (def.eligibility == Eligibility::EnglishKeyboard && engine::Prefs::HasKey(kRetiredEnglishTestKey))
        return;
    // Checked before eligibility, so a player who no longer qualifies still keeps the stored
    // group.
    if (def.keepsStoredGroup && engine::Prefs::HasKey(def.key)) return;
    if (!IsEligible(def)) {
        engine::Log::Infof(def.name, ": not eligible");
        return;
    }
    int group = engine::Random::Range(0, static_cast<int>(def.groups.size()));
    if (!engine::Prefs::SetInt(def.key, group)) return;  // logged by the store; nothing to report
    engine::Log::Infof(def.name, " group ", group);
    if (!def.reportParam.empty()) Report(def, def.reportEvent, def.reportParam, GroupName(def));
}

void Report(const ExperimentDef& def, std::string_view eventName, std::string_view key,
            std::string_view value) {
    if (IsActive(def)) ExperimentReport::Send(eventName, key, value);
}

}  // namespace emblemix::experiment
