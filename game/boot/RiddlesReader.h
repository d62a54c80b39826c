#pragma once
// The question-and-answer levels of every language and the picture riddles, read from the
// enciphered level documents once per run. The level select shows the question texts, so
// the data object starts both loads at start-up; the language loads take one frame each.
#include "engine/core/RunState.h"
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace emblemix {

struct Riddle {
    std::string question, answer, key, tip;
    // The level table's picture (`picName2`) this entry belongs to; empty in older files.
    std::string picture;
};

struct PictureRiddle {
    std::string picture, answer, key;
};

class RiddlesReader : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<RiddlesReader> single{};

    std::map<std::string, std::vector<Riddle>> RiddlesDict;            // language -> levels
    std::map<std::string, std::vector<PictureRiddle>> PictureRiddles;  // language -> levels

    void Awake() override;
    void OnDestroy() override;

    // The language list of the profile.
    static const std::vector<std::string>& languages();

    // Starts LoadData / LoadPictureRiddlesData.
    void ReadRiddlesDic();
    void ReadPictureRiddles();
    // One language per frame: deciphers "Level/" + language and stores its levels. A
    // language whose document is missing or damaged gets an empty list (logged).
    engine::Routine LoadData();
    // "PictureRiddles/test", stored under "English", and "PictureRiddles/" + language for
    // each other language of the profile that ships its own.
    engine::Routine LoadPictureRiddlesData();
    // Reads "PictureRiddles/" + language now unless read already; a language without its
    // own document stores nothing and plays the English riddles.
    void EnsurePictureLanguage(const std::string& language);
    // The language's picture riddles, or the English ones when it has none. Every list has
    // the same pictures in the same order, so a riddle number means one picture everywhere.
    const std::vector<PictureRiddle>& PictureRiddleList(const std::string& language) const;
    bool isLoaded() const { return riddlesLoaded_; }
    bool isPictureRiddlesLoaded() const { return picturesLoaded_; }

    // Entry level - 1 of the language's list; an empty entry (logged) when out of range.
    Riddle GetLevelData(int level, const std::string& language) const;
    // The entry of the language's list for the level table's `level` showing `picture`
    // (the table has `tableLevels` levels). A language's list may skip levels (Spanish has
    // no entry where a picture has no Spanish answer), so list position and level number
    // differ: a list whose entries name their pictures is searched for the picture, and an
    // entry is only ever taken for its own picture (an empty one, logged, when the language
    // has none for it). A list that names no pictures (older files) is read by position
    // unless it is shorter than the table, when its positions cannot be trusted.
    Riddle GetLevelDataFor(int level, const std::string& picture, int tableLevels,
                           const std::string& language) const;
    // Reads the language's "Level/…" document now unless its list is read already (the
    // player's language need not be among the profile's languages); a missing document
    // leaves an empty list, read once.
    void EnsureLanguage(const std::string& language);
    PictureRiddle GetPictureRiddlesData(int level, const std::string& language) const;
    int GetDicCount(const std::string& language) const;

    // The levels of one deciphered "Level/…" document (elements "Question", "Answer",
    // "Key", "Tip", "Picture"; a missing element reads as empty).
    static std::vector<Riddle> ParseRiddles(std::string_view xmlText, std::string_view name);
    static std::vector<PictureRiddle> ParsePictureRiddles(std::string_view xmlText, std::string_view name);

private:
    bool riddlesLoaded_ = false;
    bool picturesLoaded_ = false;
};

}  // namespace emblemix
