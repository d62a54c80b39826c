#pragma once
// The data object: created with the first scene, kept for the whole run. It creates the
// player profile on the very first start and is the one place every screen asks for
// progress, ratings, versions and level records. Its accessors are class-wide and read the
// key-value store directly, so they work before (and without) the object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/boot/RiddlesReader.h"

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

class GameData : public engine::Behaviour {
public:
    static GameData* instance;
    // The test-build switch many screens read; on with --test-mode.
    static bool TestMode;
    // Languages the game ships levels for.
    static const std::vector<std::string> language;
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

    // --- profile ---
    static std::string lang();
    static int level();
    static int playingLevel();
    static void SetPlayingLevel(int n);
    static int dailyIndex();
    static void SetDailyIndex(int n);
    static int levelcount() { return GetLevelCount(); }
    // Rows of the level table.
    static int GetLevelCount();
    // Levels in the language's enciphered level file ("English_ShortKey" for English when
    // the short-keyboard experiment says so); 0 (logged) when it cannot be read.
    static int GetLevelCount(const std::string& lang);

    static bool HasRated(int level);
    static int GetRated(int level);
    static void SetRated(int level, int value);
    static void DeleteRated(int level);

    // Whole days between "InstallTime" and now, either way round; -1 without the key.
    static int InstallDays();
    // True when the running version equals "StartVersion"; false without it.
    static bool isNewPlayer();
    // The app version as the number kept in "AppVersion": 3.4 -> 34. nullopt (logged)
    // when the version is not a decimal number.
    static std::optional<int> VersionNumber(const std::string& version);
    // True once per new app version (and on the first call ever); stores the number.
    static bool IsUpdateVersion();
    // The running app version string (the "version" setting).
    static std::string AppVersion();

    static bool isTestArea(const std::vector<std::string>& areas);
    static bool isTestArea(const std::string& area);
    static std::string GetISOCountryCode();

    // Reachability of `address` ("host" or "host:port"; port 443 when none is given): a
    // TCP connection within 3000 ms, tried on a worker thread so no frame waits for it.
    // Poll the answer (see PingRequest); it is false on any failure.
    static std::shared_ptr<PingRequest> PingNetAddress(const std::string& address);

    static bool isHaslevelRate();
    static int DailyID();
    void onLanguageChange();

    // --- level records ---
    static Riddle GetValue(int level);
    static PictureRiddleValue GetPictureRiddles(int level);
    // Element "Level-" + index of "DailyChallenge"; nullopt (logged) when it is not there.
    static std::optional<DailyQuestion> GetDailyQuestion(int index);

    // --- hooks for the parts that come later ---
    // First-run experiment enrolment: the experiments subsystem fills this in.
    static void InitTest();
    // True while the short-keyboard experiment puts English players on "English_ShortKey";
    // the experiments subsystem answers this. Always false until it exists.
    static bool UseShortKeyLevels();
    // The start-screen theme of a new player; the themes subsystem stores it.
    static void SetThemeForNewPlayer(int theme);
    // Connectivity and reachability reports, 0.1 s after start: analytics fills this in.
    static void RunNetworkChecks();
    // Localized texts: the localization subsystem loads its tables here.
    static void LoadLocalization();
    // The coin balance report when the app loses focus: analytics fills this in.
    static void ReportCoinBalance();
};

}  // namespace emblemix
