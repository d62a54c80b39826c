#pragma once
// The data object: created with the first scene, kept for the whole run. It creates the
// player profile on the very first start and is the one place every screen asks for
// progress, ratings, versions and level records. The profile accessors come from its
// storage (profile/GameDataStore), which the folders below boot read directly.
#include "engine/core/RunState.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/boot/RiddlesReader.h"
#include "game/profile/GameDataStore.h"

namespace emblemix {

class PingRequest;

// What GetPictureRiddles answers.
struct PictureRiddleValue {
    std::string picture;
    std::vector<std::string> words;  // the answer's words
    std::string keys;
    std::string answer;  // the words joined without spaces
};

// What GetDailyQuestion answers.
struct DailyQuestion {
    std::string question, answer, key;
    int id = 0;
};

class GameData : public engine::Behaviour, public GameDataStore {
public:
    static constexpr engine::RunSlot<GameData> instance{};
    RiddlesReader* riddles = nullptr;
    // InstallDays() as computed when the object woke.
    int installDays = -1;

    // Creates the data object in the active scene unless one exists (scene builders call it).
    static GameData* Ensure();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Profile creation on the first start, defaults on every start.
    void InitData();
    // Moves the old English-only rating keys "RatedLevel_{n}" to "English_RatedLevel_{n}".
    static void test();
    void OnNewPlayer();

    // --- level table ---
    static int levelcount() { return GetLevelCount(); }
    // Levels of the player's language (LevelRecords): the table's rows for English.
    static int GetLevelCount();
    // Levels in the language's enciphered level file ("English_ShortKey" for English when
    // the short-keyboard experiment says so); 0 (logged) when it cannot be read.
    static int GetLevelCount(const std::string& lang);

    static bool isTestArea(const std::vector<std::string>& areas);
    static bool isTestArea(const std::string& area);
    static std::string GetISOCountryCode();

    // Reachability of `address` ("host" or "host:port"; port 443 when none is given): a
    // TCP connection within 3000 ms, tried on a worker thread so no frame waits for it.
    // Poll the answer (see PingRequest); it is false on any failure.
    static std::shared_ptr<PingRequest> PingNetAddress(const std::string& address);

    void onLanguageChange();

    // --- level records ---
    // Question, answer, keys, tip and picture of the player's language's level (LevelRecords).
    static Riddle GetValue(int level);
    static PictureRiddleValue GetPictureRiddles(int level);
    // Element "Level-" + index of "DailyChallenge" (of "DailyChallenge_" + language when the
    // player's language has a document of its own); nullopt (logged) when it is not there.
    static std::optional<DailyQuestion> GetDailyQuestion(int index);
    // Starts reading, deciphering and parsing that document on a worker thread (the daily
    // word game does when its screen is built); the run keeps the parsed document, so every
    // later question is a lookup. The same questions either way.
    static void DailyQuestionsAhead();

    // --- hooks for the parts that come later ---
    // First-run experiment enrolment: the experiments subsystem fills this in.
    static void InitTest();
    // True while the short-keyboard experiment puts English players on "English_ShortKey";
    // the experiments subsystem answers this. Always false until it exists.
    static bool UseShortKeyLevels();
    // The start-screen theme of a new player (themes/Themes.h).
    static void SetThemeForNewPlayer(int theme);
    // Connectivity and reachability reports, 0.1 s after start: analytics fills this in.
    static void RunNetworkChecks();
    // Localized texts: the localization subsystem loads its tables here.
    static void LoadLocalization();
    // The coin balance report when the app loses focus: analytics fills this in.
    static void ReportCoinBalance();
};

}  // namespace emblemix
