#pragma once
// The daily trivia: three multiple-choice questions against one 60-second countdown, for the
// day selected in the daily challenge. Every right answer is a star; the day's record keeps
// the better of old and new, and the end panel pays 10 coins a star (5 for none).
#include "engine/core/RunState.h"
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emblemix {

class Option : public engine::Behaviour {
public:
    std::string option;
    engine::Text* optionText = nullptr;
    engine::Image* optionBtn = nullptr;
    std::shared_ptr<engine::Sprite> blue, green, red;
    engine::GameObject* hintMark = nullptr;
    // A right or wrong answer shows a tick or a cross as well as its colour.
    engine::GameObject* rightMark = nullptr;
    engine::GameObject* wrongMark = nullptr;

    void InitOption(const std::string& text);
    void SetRight();
    void SetWrong();
    void SetMark(bool on);
    void OnClickOption();
};

// The countdown display.
class Clock : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<Clock> single{};
    engine::Text* text = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void SetClock(int t);

    // The countdown of the daily games: `left` from `seconds` down to 0, one a second, shown
    // on the display; a second in which `holds()` answers true does not count. It ends at 0
    // once no managed panel is open (a time-up never comes under a pop-up).
    static engine::Routine Run(int& left, int seconds, std::function<bool()> holds);
};

// The "Time's up" banner.
class FailTextAnim : public engine::Behaviour {
public:
    engine::Image* textImg = nullptr;
    // The banner's words, faded with it.
    engine::Text* label = nullptr;
    void Reset();
    void PlayAnim();
};

class EndPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<EndPanel> single{};

    int point = 0;
    int reward = 0;
    engine::Text* rewardText = nullptr;
    std::array<engine::Image*, 3> stars{};
    std::shared_ptr<engine::Sprite> star_Normal, star_Grey;
    engine::Image* ribbon = nullptr;
    std::shared_ptr<engine::Sprite> ribbon_normal, ribbon_grey;
    engine::Text* centerSqur = nullptr;
    engine::GameObject* adGroup = nullptr;
    engine::GameObject* collect = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetPoint(int p);
    void Collect();
    void WatchAds();
    // The video of the end panel: 15 coins with the fly-in, once per panel; its button then
    // shows that it is used.
    void RewardPanelIn();
    void ShowVideoUsed();
    bool videoPaid = false;
    void BackHome();
};

class TriviaChontrol : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<TriviaChontrol> single{};
    static constexpr int questNums = 3;
    static constexpr const char* kIndexKey = "DailyTriviaIndex";

    std::vector<std::vector<std::string>> CategoryDic;
    int index = 0;
    std::string questionID;
    std::string question;
    std::array<std::string, 3> options;
    int answer_count = 1;
    int point_count = 0;
    std::array<Option*, 3> OptionsList{};
    engine::Text* questionJindu = nullptr;
    engine::Text* QuestionText = nullptr;
    engine::GameObject* Picture = nullptr;
    engine::GameObject* clockTime = nullptr;
    FailTextAnim* failText = nullptr;
    bool isStart = false;
    bool isAnswered = false;
    bool isWin = false;
    bool timePause = false;
    bool isTimeup = true;
    int timeLeft = 0;

    // The question list of a deciphered file: lines up to the first empty one, split at
    // tabs; lines of fewer than five fields are skipped.
    static std::vector<std::vector<std::string>> ParseQuestions(const std::string& text);
    // The position to ask for stored position `stored` in a list of `length`: the stored one
    // while it is in the list, else a random one from 100 to length - 100 (the whole list
    // when that range is empty). -1 for an empty list.
    static int PickIndex(int stored, int length);
    // Seconds of the quiz (30 in test mode).
    static int limitTime();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    void LoadCategoryDic();
    int GetQuestionIndex();
    void SetQuestionIndex(int i);
    void ReadQuestion();
    void StartClock();
    void TimeUp();
    void SetTimePause() { timePause = true; }
    void SetTimeContinue() { timePause = false; }
    void Check(Option* option);
    bool isOptionRight(const Option* option) const;
    void End();
    void BackToHome();

private:
    engine::Routine ShowOption();
    engine::Routine Countdown();
    engine::Routine EndSteps();
    engine::Coroutine clock_{};
    bool ended_ = false;
};

}  // namespace emblemix
