#pragma once
// What we say about each kind of thing, in each language, for the daily trivia: the
// question a thing can answer, and the kinds its wrong options may come from.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/Catalog.h"

namespace contentgen {

// Broad kinds. A trivia question's wrong options come from kinds that can never fit it,
// so each question has exactly one right option.
enum class Kind {
    None,
    Living,
    Food,
    Body,
    Vehicle,
    Building,
    Sport,
    Music,
    Clothing,
    Objects,
    Sky,
    Country
};

struct Trivia {
    Kind kind = Kind::None;
    std::array<std::string_view, kLangCount> question;  // "Which of these is a fruit?"
    std::string_view questionAlt;                       // the English experiment's phrasing
    std::vector<Kind> wrongKinds;
};

struct Category {
    std::array<std::string_view, kLangCount> clue;  // "A fruit"
    const Trivia* trivia = nullptr;                 // null: not asked in trivia
};

// The category of a thing, from its subgroup; nullptr for subgroups we don't use.
const Category* CategoryOf(const Thing& thing);
// The trivia question a thing can be the right option of, or nullptr (its subgroup has
// none, or this thing doesn't fit its subgroup's question: a nest among the plants).
const Trivia* TriviaOf(const Thing& thing);

}  // namespace contentgen
