#pragma once
// A main level as the player meets it in one language. The level table ("level.csv") is
// the game's table of pictures and English's order of levels; every other language plays
// its own list ("Level/" + language), in its own order: entry n names the table picture of
// its level n ("Picture", the table's `picName2`) and carries that language's answer,
// keyboard, question and tip. Everything that shows or checks a main level (the level
// screen, the complete panel, the level select, the tip) reads it through LevelRecords, so
// every screen agrees on what level n of the player's language is.
#include <string>
#include <vector>

#include "engine/core/RunState.h"

namespace emblemix {

struct LevelRecord {
    std::string picName1;  // picture on the level complete panel
    std::string picName2;  // picture while the level is played
    std::string logoWord;  // the answer phrase, words separated by single spaces
    std::string keylist;   // the keyboard letters, one character per tile
    std::string realWord;  // the name shown under the picture when solved
    std::string question;  // the short prompt (the level select shows it for the current level)
    std::string tip;       // the clue the tip boost buys
    bool playable() const { return !logoWord.empty() && !keylist.empty(); }
};

class LevelRecords {
public:
    // Levels of the language: the table's rows for English, the length of its list for
    // any other (0 for a language without a list: it is not offered).
    static int Count(const std::string& language);
    // Level `level` (from 1) of the language; an empty record (logged) when there is none.
    static LevelRecord Get(int level, const std::string& language);
    // The same for the player's language.
    static int Count();
    // Lets the profile read the run's level count (it sits a layer below); every read of
    // the levels does it, and so does the game's data object when it wakes.
    static void InstallCount();
    static LevelRecord Get(int level);

    // The languages the settings offer: those the game ships its texts in that have levels
    // (English always: it plays the table), in the settings' order.
    static std::vector<std::string> Offered();
    static bool IsOffered(const std::string& language);
    // The level a player is on in `language` (the first one not solved there; one past the
    // last once all are): each language keeps its own progress under language + "Level".
    static int CurrentLevel(const std::string& language);

    // The name shown under the solved picture for an answer of a language without names of
    // its own: each word capitalised ("NIÑO" -> "Niño", "HOT DOG" -> "Hot Dog").
    static std::string NameOfAnswer(const std::string& answer);

    // What Get hands out passes through this when it is set: the level pull's corrections
    // (a layer up, game/content/LevelCorrections) install it, giving a level the answer,
    // keyboard and picture a correction stored for the running version has.
    using Corrector = LevelRecord (*)(int level, const std::string& language, LevelRecord record);
    static constexpr engine::RunValue<Corrector> correct{nullptr};
    // Get without the corrections: the built-in content.
    static LevelRecord BuiltIn(int level, const std::string& language);
};

}  // namespace emblemix
