#pragma once
// The level controller of the "Game" scene: lays the scene out for the window's shape,
// plays the level the profile names, checks the answer when the last slot fills, advances
// progress on a right answer and hands over to the level complete panel.
#include "engine/core/RunState.h"
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ui/Layout.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class Keybtn;
class Valuebtn;
class HintObject;

// The picture of a level, fitted into its design box and never enlarged.
class LogoPicture : public engine::Behaviour {
public:
    engine::Image* logo = nullptr;
    float designWidth = 420;
    float designHeight = 420;

    // Shows picture `picname` of the level pictures; a picture that cannot be read leaves
    // the image empty (the loader logs why).
    void SetLogoPicture(const std::string& picname);
    // The size a picture of `size` pixels is shown at inside a `designWidth` x `designHeight` box.
    static engine::Vector2 FitSize(engine::Vector2 size, float designWidth, float designHeight);
};

class GameControl : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<GameControl> single{};
    // Kept for scene wiring; nothing reads it.
    static constexpr engine::RunValue<bool> pause{false};
    static constexpr engine::RunValue<std::string> savepath{};
    static constexpr engine::RunValue<std::string> ratepath{};
    // The current solve pays the first-time bonus.
    static constexpr engine::RunValue<bool> isGetBonus{false};
    // Raised when a level has been set up (the boost buttons refresh on it).
    static constexpr engine::RunValue<engine::Event<>> onResetLevel{};

    // How long "Not enough coins" shows before the shop opens (seconds).
    static constexpr float kNoCoinsToShop = 0.7f;

    // What the scene gives the controller to build with.
    struct Settings {
        // The tile template the keyboard is dealt from.
        engine::Prefab keybtnPref;
        // The level screen's tables and where their rows move on a wide window: the screen
        // takes the wide places, in a box kWideHeight design units high shown larger,
        // whenever the window is wider than 4:3, and its own places otherwise.
        struct Shape {
            layout::Table built;
            layout::Table wide;
        };
        std::vector<Shape> shapes;
    };
    Settings settings;

    // The scene's objects the controller drives (the scene wires them when it builds).
    struct Widgets {
        engine::Transform* hintBtn = nullptr;
        engine::Transform* clearbtn = nullptr;
        engine::Transform* tipBtn = nullptr;
        engine::Text* cointxt = nullptr;
        engine::GameObject* pausepanel = nullptr;
        engine::GameObject* coinpanel = nullptr;
        engine::GameObject* successpanel = nullptr;
        engine::GameObject* mask = nullptr;
        engine::GameObject* shoppingPanel = nullptr;
        engine::GameObject* dailyPanel = nullptr;
        engine::GameObject* ratepanel = nullptr;
        engine::GameObject* checkPanel = nullptr;
        engine::Transform* KeysTrans = nullptr;
        engine::Transform* BtnsTrans = nullptr;
        engine::Transform* PicsTrans = nullptr;
        engine::Transform* PanelTrans = nullptr;
        engine::Transform* valueTrans = nullptr;
        engine::Transform* vPanleTrans = nullptr;
        engine::GameObject* adbtn = nullptr;
        LogoPicture* logo = nullptr;
        engine::Text* Qtext = nullptr;
        engine::Text* Qttext = nullptr;
        // The time banner and its three images.
        engine::GameObject* bravo = nullptr;
        std::vector<engine::Image*> bravoImages;
        engine::ParticleSystem* salute = nullptr;
        engine::GameObject* fuzhu = nullptr;
        engine::Text* input = nullptr;
        // The answer row's button that takes back every letter (Reset).
        engine::GameObject* resetBtn = nullptr;
        // "Not enough coins", shown before the shop opens for a boost the player cannot pay.
        HintObject* noCoinsToast = nullptr;
        // The level header.
        engine::Text* levelTitle = nullptr;
        // Shown instead of the play area past the last level: how many levels were solved and
        // the way back to the menu.
        engine::GameObject* endScreen = nullptr;
        engine::Text* endText = nullptr;
    };
    Widgets widgets;

    // The level being played: what it asks, what the player has done, the clock and flags.
    struct State {
        // The stored language and the level of its list being played.
        std::string lang;
        int level = 10;
        // The level's keyboard letters, its answer (words, then joined) and the answer's
        // length in characters.
        std::string key;
        std::string answer;
        std::vector<std::string> phase;
        int leng = 0;
        // The clue and the tip's text.
        std::string question, qtips;
        // Per slot, filled through the older tap path and whether that letter is right.
        std::vector<int> valuebook;
        std::vector<bool> flag;
        // Slots filled.
        int count = 0;
        // Seconds spent on the level (the clock runs while not paused).
        float usedTime = 0;
        bool pause_ = false;
        // A tutorial step waits for the player.
        bool others_isGuide = false;
        // Boosts used on this level: the tip shown, the decoys removed, a skip under way.
        bool showhint = false;
        bool hadCleared = false;
        bool hasPassClick = false;
        // The back key may act on the level screen.
        bool escape = true;
        // The test tools' run through the levels is on.
        bool testing = false;
        // Typed keys that matched no tile (each shakes the keyboard).
        int nudges = 0;
    };
    State state;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // --- layout ---
    // The height of the wide box the rows take on a window wider than 4:3 (settings.shapes).
    static constexpr float kWideHeight = 1200;
    // The narrowest box the wide places fit in (design units).
    static constexpr float kWideWidth = 1900;
    // The scale of the wide box on a canvas of `canvas` design units: the whole box shows, as
    // large as the canvas allows.
    static float WideScale(engine::Vector2 canvas);
    // Lays the rows out for the window's shape (their own places or the wide ones), then
    // moves them up on windows taller than 16:9 and above a banner.
    void ResetLayout();
    // The height of the banner strip on screen now (screen pixels; 0 without one).
    static int ShownBannerHeight();
    // How far (layout units) the rows rise so a keyboard plate whose lower edge is
    // `plateBottom` above the window's bottom clears a banner `bannerUnits` high.
    static float BannerLift(float bannerUnits, float plateBottom);
    // How far the banner lifted the rows from the keyboard to the answer at the last layout
    // (design units; 0 without a banner). Whatever is placed over those rows rises with them.
    float RowsLift() const { return rowsLift_; }
    // How far the tall-window layout moves the answer row (a) and the keyboard (b) for a
    // window of height/width `r`; zero at 16:9 and wider.
    static engine::Vector2 TallScreenOffsets(float r);
    void ResetLayoutScale();
    // Shrinks the keyboard `keys` until its top row clears the price tag of `boost` (a
    // boost button of the row above it); a keyboard that fits stays at scale 1.
    static void FitKeyboardBelow(engine::Transform* keys, engine::Transform* boost);

    // --- level set-up ---
    // A level of the table is being played (false past the last level, where no boost,
    // clock, save or progress may act).
    bool HasLevel() const;
    // "You solved N levels." in the stored language.
    static std::string SolvedText(int solved);
    void InitGame();
    void InitData();
    void InitLevel();
    // Starts decoding a level's two pictures on a worker thread (WebpResources::DecodeAhead).
    static void PicturesAhead(int level);
    // A fresh board for the level ReadRow read: an empty save record for its answer, the
    // keyboard dealt (and fitted) and the answer's slots empty. Every way into a level goes
    // through it.
    void SetUpBoard();
    void CoverBySaveObj();
    void ResetLevel();

    // --- play ---
    void TakeInto(int from, const std::string& value);
    void TakeOut(int from);
    void panduan(bool isgetbonus, bool skip, float delay);
    bool isWin();
    void Success(bool isgetbonus, bool skip, float delay);
    void GetBonus();
    void ClearBonus_Test();
    void SaveGame();
    void ClearSave();
    void ResetNowbtn();
    // Takes back every letter the player placed (not the revealed ones); nothing when the
    // level is won, paused, special, or a tutorial step waits.
    void Reset();
    // The reset button: the click, then Reset.
    void OnResetClick();
    // The older tap path kept for scene wiring: tile `keynum` with letter `value` goes into
    // the slot under the cursor, marked in valuebook and flag, then the answer check.
    void takeValue(const std::string& value, int keynum);
    void OnKeyBtnClick(const std::string& value, int keynum) { takeValue(value, keynum); }
    // Fades the question line over to `question` and the tip line to `qtips` (shown only
    // while the tip is bought), for scenes that set them.
    void resetquestion();

    // Desktop typing: a letter acts as a tap on the first keyboard tile still carrying it;
    // Backspace takes back the last letter placed. True when something happened.
    // `c` is one typed character (UTF-8).
    static bool TypeLetter(std::string_view c);
    static bool TypeLetter(char c) { return TypeLetter(std::string_view(&c, 1)); }
    // Each character of a frame's typed text as TypeLetter; false when one was not a letter
    // or on no tile.
    static bool TypeText(std::string_view text);
    bool TakeBackLast();

    // --- buttons and panels ---
    void Pause();
    void ClosePausePanel();
    void ResumeLevel();
    void SetPause(bool p);
    void BackToHome();
    void LoadPackage();
    void NextLevel();
    void ShowInterAd();
    void ShowCoinPanel();
    void HideCoinPanel();
    void CheckRate();
    void ButtonAct() {}
    void ButtonUnact() {}
    void push() {}
    void pull();
    void SpecialAnim();

    // --- boosts (BoostControl.cpp) ---
    // Reveal one letter, paid with an owned item or coins.
    void OnMagnifyingGlassClick(int itemNums);
    // Remove the decoys, once per level, paid with an owned item or coins.
    void onTrashBinClick(int itemNums);
    void ShowTips();
    // The skip button: opens the confirmation, or the shop when a skip cannot be paid.
    void onClickPass();
    // Pays and fills in the whole answer, then goes on without the complete panel.
    void SkipThisLevel();
    void GetHint();
    void SearchHint();
    void ClearOthers();
    void Shopping();

    // --- test-build tools ---
    void Cheat();
    void AddCoin100();
    // Plays the level typed into `input` (test builds type digits there), then clears it.
    void SkipToLevel();
    void Test();
    // Test builds: the typed digits of this frame go to `input` (the last four kept);
    // returns the typed text without them.
    std::string TakeTypedDigits(const std::string& typed);

    // --- read access ---
    static int bonus();
    static int totalcoin();
    std::vector<Keybtn*> keybtn() const;
    std::vector<Valuebtn*> valuebtn() const;
    int nowbtn() const;

    // The localized text of `key` in the stored language, or `fallback`.
    static std::string Localized(std::string_view key, std::string_view fallback);
    // The level header's text: the localized "Level XXX" format with the number.
    static std::string LevelTitleText(int level);

    // The voice of the time taken: "excellent" up to 40 s, "great" up to 100 s, else "good".
    static const char* VoiceFor(float seconds);

private:
    // The answer phrase as the level gives it (words separated by spaces).
    std::string phrase_;
    engine::Routine InitLevelRoutine();
    engine::Routine ResetLevelRoutine();
    engine::Routine SuccessIn(int level, bool hasReward, float delay);
    engine::Routine Timer();
    engine::Routine TestRun();
    engine::Routine PassRoutine();
    engine::Routine ShopAfterToast();
    // Pays a reveal or decoy removal; false (after offering the gift or the shop) when the
    // player cannot.
    bool PayForBoost(int price, std::string_view ownedKey);
    void CannotPay();
    void StartTimer();
    bool HasLevelInRange() const;
    void ShowEndOfContent();
    void SetPlayAreaShown(bool on);
    void ShowVideoButton(bool levelAllows);
    void NudgeKeyboard();
    void FitKeyboard();
    void StoreSpendTime();
    void UpdateTitle();
    // The level's row of the table; false (logged) for a level the table does not hold.
    bool ReadRow();
    void RefreshPaths();
    void HandleTyping();

    engine::Coroutine timer_;
    engine::Coroutine testRun_;
    engine::Coroutine shopSoon_;
    engine::TweenPtr nudge_;
    // The rows' places as the scene built them, and the screen size they were laid out for.
    std::vector<std::pair<engine::Transform*, engine::Vector3>> layoutHome_;
    int layoutVersion_ = -1;
    // The rows are in their wide places.
    bool wide_ = false;
    // The banner height (screen pixels) the rows were laid out above.
    int layoutBanner_ = 0;
    float rowsLift_ = 0;
    // Slots in the order the player filled them, for taking back the last one.
    std::vector<int> placed_;
};

}  // namespace emblemix
