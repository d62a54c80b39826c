#pragma once
// The common mechanism of the on-device experiments. An experiment is a row of data: its
// storage key, group names, activity switch, eligibility and enrolment report. A group is
// drawn once, stored under the key and never changed; feature code asks for it through
// the experiment's class (ExperimentCatalogue.h).
#include <span>
#include <string>
#include <string_view>

namespace emblemix {

// Who may be enrolled.
enum class Eligibility {
    NewPlayer,                // the first-start version is the running one
    NewPlayerInLanguage,      // ... and the current language is `language` (or test mode)
    NewPlayerInstallEnglish,  // ... installed in English, and country cn or a draw 0..9 below `share`
    EnglishKeyboard,          // installed in English, and cn or one draw in five; the retired key silences it
    Never,                    // enrolment logs and stops
    NoEnrolment,              // enrolment does nothing at all
};

struct ExperimentDef {
    std::string_view name;  // class name, for the logs
    std::string_view key;
    std::span<const std::string_view> groups;  // index = group number
    // Live experiments are switched on by their key's presence; the others are off for good.
    bool live = false;
    // Enrolment leaves a stored group alone (others draw again and overwrite).
    bool keepsStoredGroup = false;
    // A stored number outside the table names no group (instead of the first one).
    bool noNameOutsideTable = false;
    Eligibility eligibility = Eligibility::NewPlayer;
    std::string_view language{};  // NewPlayerInLanguage
    int share = 0;                // NewPlayerInstallEnglish: accepted draws of 0..9
    bool testModeAccepts = false;
    // Enrolment report: event name and parameter key; no parameter means the enrolment only logs.
    std::string_view reportEvent{};
    std::string_view reportParam{};
    int missingGroup = 0;  // what `id` reads without the key
};

namespace experiment {

int GroupOf(const ExperimentDef& def);
// The activity switch; every report of a switched-off experiment does nothing.
bool IsActive(const ExperimentDef& def);
// The stored group's name; the first name, or "" (no name), for a number outside the table.
std::string GroupName(const ExperimentDef& def);
// Evaluates the eligibility predicate (some predicates draw a random number).
bool IsEligible(const ExperimentDef& def);
// The enrolment operation: draw, store, report.
void Enrol(const ExperimentDef& def);
// Sends one event when the experiment is active.
void Report(const ExperimentDef& def, std::string_view eventName, std::string_view key,
            std::string_view value);

}  // namespace experiment

// The per-experiment members every catalogue class shares.
template <const ExperimentDef& D>
struct ExperimentOf {
    static constexpr std::string_view key = D.key;
    static const ExperimentDef& def() { return D; }
    static int id() { return experiment::GroupOf(D); }
    static bool HasTest() { return experiment::IsActive(D); }
    static std::string GetType() { return experiment::GroupName(D); }
    static bool enableTestObj() { return experiment::IsEligible(D); }
    static void InitTest() { experiment::Enrol(D); }
};

}  // namespace emblemix
