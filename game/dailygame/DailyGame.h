#pragma once
// The daily word game: three word puzzles in a row against one 120-second countdown, played
// with the level screen's keyboard and answer slots, for the day selected in the daily
// challenge. Each solved puzzle is a star; the day's record keeps the better of old and new
// and exists (with 0 stars) from the first puzzle on, and the quiz's end panel follows.
#include "engine/core/RunState.h"
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class HintObject;

class FailTextAnim;

// The solved banner between two puzzles.
class DailyChallengeBravo : public engine::Behaviour {
public:
    // Glow, ribbon and stars: faded out together as the banner leaves.
    std::array<engine::Image*, 3> images{};

    // Where the banner starts (local y) on a screen of `width` x `height` pixels.
    static float StartY(float width, float height);
    void BravoAnim();
};

class DailyGameCtrl : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<DailyGameCtrl> single{};
    static constexpr int targetprogress = 3;
    // Raised whenever a puzzle has been laid out.
    static constexpr engine::RunValue<engine::Event<>> onResetLevel{};

    // --- scene wiring ---
    engine::Text* Qtext = nullptr;
    engine::Text* Qttext = nullptr;
    engine::Text* progress_text = nullptr;
    engine::GameObject* clockTime = nullptr;
    engine::GameObject* adbtn = nullptr;
    engine::GameObject* coinpanel = nullptr;
    engine::GameObject* fuzhu = nullptr;  // the test-build tools
    engine::Transform* KeysTrans = nullptr;
    engine::Transform* valueTrans = nullptr;
    engine::Transform* vPanleTrans = nullptr;
    engine::Transform* BtnsTrans = nullptr;
    // The tip button's face: greyed once the tip is shown for the puzzle.
    engine::Image* tipbtn = nullptr;
    std::shared_ptr<engine::Sprite> tipNormal, tipGray;
    FailTextAnim* failText = nullptr;
    DailyChallengeBravo* bravo = nullptr;
    engine::ParticleSystem* salute = nullptr;

    // --- state ---
    int questionIndex = 0;
    int questionID = 0;
    std::string question, answer, key;
    int progress = 1;
    int point_count = 0;
    bool isTimeup = true;  // the countdown has not started yet or has run out
    bool timePause = false;
    bool pause = false;  // the pause panel is open
    bool showhint = false;
    bool hadCleared = false;
    bool hasPassClick = false;
    int timeLeft = 0;

    // Seconds of the game (30 in test mode).
    static int limitTime();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    // The keyboard's calls.
    void TakeInto(int from, const std::string& value);
    void TakeOut(int from);
    // The answer check, once every slot is filled.
    void panduan();
    // Boosts: a free one while `itemNums` (the owned count) lasts, else coins.
    void OnMagnifyingGlassClick(int itemNums);
    void onTrashBinClick(int itemNums);
    // The tip: a line about the answer under the clue, once per puzzle, for coins.
    void ShowTips();
    // The tip's line for `answer` in the stored language: its first and last letters.
    static std::string HintText(std::string_view answer);
    // The skip: the confirmation, or the shop when the skip's price cannot be paid.
    void onClickPass();
    // Pays the skip and fills the answer in, one letter a frame.
    void SkipThisLevel();
    // Takes back every letter the player placed.
    void Reset();
    void BackToHome();
    // A boost the player cannot pay: "Not enough coins", then the shop.
    void CannotPay();
    HintObject* noCoinsToast = nullptr;
    void Shopping();
    // The pause panel: the countdown stands and the boosts wait while it is open.
    void Pause();
    void ClosePausePanel();
    void SetTimePause() { timePause = true; }
    void SetTimeContinue() { timePause = false; }
    void SetPause(bool p) { pause = p; }
    void TimeUp();
    void End();
    // The round is over (the time is up, or the last puzzle is solved): the end panel is on
    // its way, and nothing may open over it.
    bool RoundOver() const { return timeRanOut_ || ended_; }
    // Test builds: fills in the current answer.
    void Cheat();
    // Desktop typing: a letter taps the first tile carrying it; true when one did.
    bool TypeLetter(std::string_view c);
    bool TypeLetter(char c) { return TypeLetter(std::string_view(&c, 1)); }

    // Every slot filled and right (between a solve and the next puzzle).
    static bool Solved();

private:
    // Reads the puzzle at the stored index into the fields and stores the next index;
    // false when the content has none.
    bool LoadQuestion();
    void LayOut();
    void FitKeyboard();
    // Reveals the answer letter at the cursor (making room in a full, wrong answer first).
    void RevealOne();
    void ShowVideoButton();
    void RefreshTipButton();
    // The pause panel is the open one (closing it any way, the back key too, ends the pause).
    static bool PausePanelOpen();
    void StartClock();
    engine::Routine StartGame();
    engine::Routine Countdown();
    engine::Routine NextQuestion();
    engine::Routine EndSteps();
    engine::Routine PassRoutine();
    engine::Coroutine clock_{};
    bool ended_ = false;
    bool timeRanOut_ = false;
    // The rows' places as the scene built them, and the screen size they were laid out for.
    std::vector<std::pair<engine::Transform*, engine::Vector3>> homes_;
    int layoutVersion_ = -1;
    int layoutBanner_ = 0;  // the banner's height at the last layout (pixels)
    bool shopSoon_ = false;  // the shop opens after "Not enough coins" has shown
};

}  // namespace emblemix
