/*
 * Runs the daily quiz from loading the questions to paying the reward. The controller parses the
 * question list, shows one question at a time and starts a single countdown that spans them all. A
 * tap goes from an option to the controller's Check, which scores it and, after a short pause,
 * asks the next question or ends the quiz. The countdown reaches the same end by way of TimeUp,
 * and a flag lets the ending run once. The ending stores the result, then hands the star count to
 * the end panel before opening it, and that panel pays the coins and returns to the start scene.
 */
#include "game/trivia/Trivia.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/analytics/FlurryMsg.h"
#include "game/boot/TextJiami.h"
#include "game/daily/DailyChallenge.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/panels/PanelManager.h"

namespace emblemix {

using engine::Color;
using engine::Ease;
using engine::WaitForSeconds;


namespace {

// Goes through the curtain when there is one, and otherwise loads the scene directly, so leaving
// works without it too.
void LoadStart() {
    if (engine::Optional(CutAnim::single))
        CutAnim::single->LoadScene_Start();
    else
        engine::SceneManager::LoadScene("Start");
}

}  // namespace

// ------------------------------------------------------------------ options

void Option::InitOption(const std::string& text) {
    // The stored text is also what isOptionRight compares, so it must stay exactly the string from
    // the question list.
    option = text;
    if (optionText) optionText->SetText(text);
    if (optionBtn) optionBtn->SetSprite(blue);
    if (hintMark) hintMark->SetActive(false);
    if (rightMark) rightMark->SetActive(false);
    if (wrongMark) wrongMark->SetActive(false);
}

// Tick and cross exclude each other, so each of the two setters also hides the other's mark.
void Option::SetRight() {
    if (optionBtn) optionBtn->SetSprite(green);
    if (rightMark) rightMark->SetActive(true);
    if (wrongMark) wrongMark->SetActive(false);
}

void Option::SetWrong() {
    if (optionBtn) optionBtn->SetSprite(red);
    if (wrongMark) wrongMark->SetActive(true);
    if (rightMark) rightMark->SetActive(false);
}

void Option::SetMark(bool on) {
    if (hintMark) hintMark->SetActive(on);
}

void Option::OnClickOption() {
    TriviaChontrol* quiz = TriviaChontrol::single;
    // Taps count only after the last option has grown in (isStart) and before an answer is taken
    // (isAnswered), so a question is scored once.
    if (!engine::Expected(quiz) || !quiz->isStart || quiz->isAnswered) return;
    // Check must run first, as it sets isWin, which picks both the sound and the colour below.
    // After a wrong answer Check has already turned the right option green; this one then turns
    // red.
    quiz->Check(this);
    AudioManager::Play(quiz->isWin ? "ins" : "fail");
    if (quiz->isWin)
        SetRight();
    else
        SetWrong();
}

// ------------------------------------------------------------------ the countdown display

void Clock::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
}

void Clock::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

// Above 5 the number is just shown. From 5 down to 0 it turns red and swells to 1.5 times its size
// and back, 0.15 seconds each way.
void Clock::SetClock(int t) {
    if (!text) return;
    text->SetText(std::to_string(t));
    if (t > 5) {
        text->SetColor({1, 0.9f, 0.8f, 1});
        return;
    }
    text->SetColor({1, 0, 0, 1});
    engine::Transform* tr = text->transform();
    engine::DOScale(tr, 1.5f, 0.15f)->OnComplete([tr, t] {
        // The tick sounds at the peak of the swell, but not at 0, where TimeUp plays its own
        // sound.
        if (t != 0) AudioManager::Play("clarm");
        engine::DOScale(tr, 1.0f, 0.15f);
    });
}

// The count is written through the reference `left` across many frames, so the caller's variable
// must outlive the coroutine.
engine::Routine Clock::Run(int& left, int seconds, std::function<bool()> holds) {
    left = seconds;
    if (single) single->SetClock(left);
    while (left > 0) {
        co_await WaitForSeconds(1.0f);
        // The hold is asked once, at the end of each second, and decides for that whole second.
        // With 10 left and a hold at that moment, the display stays at 10 and another full second
        // is waited.
        if (!holds()) {
            left--;
            if (single) single->SetClock(left);
        }
    }
    // Not under a pop-up: wait until the open panel has gone.
    while (PanelManager::single && PanelManager::single->activePanel) co_await engine::NextFrame{};
}

// ------------------------------------------------------------------ the time-up banner

void FailTextAnim::Reset() {
    // Back to the start of the fall: above the centre, normal size and fully transparent. PlayAnim
    // starts from here, so it can be played again after it has grown and faded.
    transform()->SetLocalPosition({0, 325, 0});
    transform()->SetLocalScale({1, 1, 1});
    if (textImg) textImg->SetColor({1, 1, 1, 0});
    if (label) {
        Color c = label->color();
        label->SetColor({c.r, c.g, c.b, 0});
    }
}

// The banner drops with a bounce in 0.4 seconds, rests for 0.5, then grows and fades in 0.3, about
// 1.2 seconds in all. The fade-in takes 0.3 seconds, so it is over before the fade-out begins.
void FailTextAnim::PlayAnim() {
    Reset();
    engine::Transform* tr = transform();
    engine::DOLocalMove(tr, {0, -180, 0}, 0.4f)->SetEase(Ease::OutBounce)->OnComplete([tr, this] {
        engine::DOScale(tr, 1.5f, 0.3f)->SetEase(Ease::OutQuad)->SetDelay(0.5f);
        if (textImg) engine::DOFade(textImg, 0.0f, 0.3f)->SetDelay(0.5f);
        if (label) engine::DOFade(label, 0.0f, 0.3f)->SetDelay(0.5f);
    });
    if (textImg) engine::DOFade(textImg, 1.0f, 0.3f);
    if (label) engine::DOFade(label, 1.0f, 0.3f);
}

// ------------------------------------------------------------------ the end panel

void EndPanel::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    // Registered before the object is switched off, so the panel manager knows the panel while it
    // is still hidden.
    PanelManager::Register(PanelKind::End, this);
    gameObject()->SetActive(false);
}

void EndPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::End, this);
    engine::ReleaseSingleton(single, this);
}

// Decided anew at each opening: with a video loaded the pair of buttons shows, without one the
// single collect button at the same place.
void EndPanel::OnEnable() {
    bool video = rewardedvideo::IsRewardedVideoLoaded();
    if (adGroup) adGroup->SetActive(video);
    if (collect) collect->SetActive(!video);
}

// Takes the number of right answers and sets reward, ribbon, words and stars from it. For p = 2
// that is 20 coins, the normal ribbon, "Well done!", stars 0 and 1 lit and star 2 grey.
void EndPanel::SetPoint(int p) {
    point = p;
    DailyChallenge::Report_StarCount(p);
    if (p > 0) {
        reward = p * 10;
        if (ribbon) ribbon->SetSprite(ribbon_normal);
        // Three stars read otherwise than one.
        if (centerSqur)
            centerSqur->SetText(p >= 3   ? Language::LanguageService::Localized("TriviaPerfect", "Perfect! All three right!")
                                : p == 2 ? Language::LanguageService::Localized("TriviaWellDone", "Well done!")
                                         : Language::LanguageService::Localized("TriviaGoodTry", "Good try!"));
    } else {
        // No right answer still pays 5 coins, so after SetPoint the reward is zero only once it
        // has been collected.
        reward = 5;
        if (ribbon) ribbon->SetSprite(ribbon_grey);
        if (centerSqur) centerSqur->SetText(Language::LanguageService::Localized("TriviaTryAgain", "Better luck next time!"));
    }
    for (int i = 0; i < 3; i++)
        if (stars[i]) stars[i]->SetSprite(i < p ? star_Normal : star_Grey);
    if (rewardText) rewardText->SetText(std::to_string(reward));
}

void EndPanel::Collect() {
    AudioManager::Click();
    // A zero reward means it was collected already, so a second tap pays nothing and goes home
    // without waiting.
    if (reward == 0) {
        BackHome();
        return;
    }
    if (engine::Expected(CoinPanel::single) && rewardText)
        CoinPanel::single->AddCoin_New(reward, rewardText->transform()->position(), false);
    // Cleared at once rather than after the delay, or taps during the 1.9 seconds would pay again.
    reward = 0;
    engine::WeakRef<EndPanel> self(this);
    Invoke(
        [self] {
            if (EndPanel* p = self.Get()) p->BackHome();
        },
        1.9f);
}

void EndPanel::WatchAds() {
    AudioManager::Click();
    if (videoPaid) return;
    rewardedvideo::UserChoseToWatchAd(reward_reason::kDailyEndPanel);
}

void EndPanel::RewardPanelIn() {
    // One paid video per end panel, as on the level complete panel.
    if (videoPaid) {
        engine::Log::Info("end panel: its video has paid already");
        return;
    }
    videoPaid = true;
    // These 15 coins match the "+15" on the button and come on top of `reward`, which stays as it
    // is for Collect to pay.
    if (engine::Expected(CoinPanel::single) && rewardText)
        CoinPanel::single->AddCoin_New(15, rewardText->transform()->position(), false);
    ShowVideoUsed();
}

// Looks the button up by name under adGroup and does nothing if either is missing. An existing
// CanvasGroup is reused, otherwise one is added, so icon and label dim with the button.
void EndPanel::ShowVideoUsed() {
    engine::Transform* btn = adGroup ? adGroup->transform()->Find("adbtn") : nullptr;
    if (!btn) return;
    if (auto* b = btn->gameObject()->GetComponent<engine::Button>()) b->SetInteractable(false);
    // Dimmed, like a button that takes no tap.
    if (auto* group = btn->gameObject()->GetComponent<engine::CanvasGroup>())
        group->SetAlpha(0.45f);
    else
        btn->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.45f);
}

void EndPanel::BackHome() {
    LoadStart();
}

// ------------------------------------------------------------------ the quiz

std::vector<std::vector<std::string>> TriviaChontrol::ParseQuestions(const std::string& text) {
    // Each entry holds five fields: the id, the question, the right answer and two wrong ones. The
    // right answer's place matters, as isOptionRight relies on it.
    std::vector<std::vector<std::string>> list;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A carriage return is removed before the empty test, so in a file with Windows line ends
        // a blank line still ends the list.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        std::vector<std::string> fields;
        std::istringstream f(line);
        // getline yields no last field after a closing tab: four texts followed by a tab give four
        // fields, and the line is skipped.
        for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
        if (fields.size() < 5) continue;
        // Extra fields are dropped, so later code can index 0 to 4 without checking.
        fields.resize(5);
        list.push_back(std::move(fields));
    }
    return list;
}

int TriviaChontrol::PickIndex(int stored, int length) {
    if (length <= 0) return -1;
    // Examples for a stored position at the end of the list: with 150 questions, 150 is outside
    // and any of 0 to 149 is drawn; with 300, the draw is from 100 up to but not including 200.
    if (stored >= 0 && stored < length) return stored;
    // A list of 200 or fewer has no middle range to fall back on: any question will do.
    if (length - 100 <= 100) return engine::Random::Range(0, length);
    return engine::Random::Range(100, length - 100);
}

int TriviaChontrol::limitTime() {
    return GameDataStore::TestMode ? 30 : 60;
}

void TriviaChontrol::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    LoadCategoryDic();
    if (failText) failText->Reset();
}

void TriviaChontrol::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

// The file depends on the player's language. If it is missing the list stays empty, PickIndex
// answers -1 and ReadQuestion logs that there is nothing to ask.
void TriviaChontrol::LoadCategoryDic() {
    std::string file = DailyTextTest::QuestionFile(MPrefs::GetLanguage());
    auto asset = engine::Resources::Load<engine::TextAsset>(file);
    if (!asset) {
        engine::Log::Errorf("trivia questions not found : ", file);
        return;
    }
    CategoryDic = ParseQuestions(TextJiami::Decrypt(asset->text()));
}

// The counters are set before ReadQuestion, which prints answer_count as "1 / 3". The clock starts
// once here and is not restarted between questions.
void TriviaChontrol::Start() {
    DailyChallenge::ReadToday();
    answer_count = 1;
    point_count = 0;
    ReadQuestion();
    StartClock();
}

int TriviaChontrol::GetQuestionIndex() {
    if (!MPrefs::HasKey(kIndexKey)) MPrefs::SetInt(kIndexKey, 0);
    return PickIndex(MPrefs::GetInt(kIndexKey), static_cast<int>(CategoryDic.size()));
}

// The stored position only moves forward. Once it has reached the end of a 300-question list it
// stays at 300, a random pick of 150 does not pull it back to 151, and later picks stay random
// until the list grows.
void TriviaChontrol::SetQuestionIndex(int i) {
    if (i > MPrefs::GetInt(kIndexKey)) MPrefs::SetInt(kIndexKey, i);
}

void TriviaChontrol::ReadQuestion() {
    index = GetQuestionIndex();
    if (index < 0) {
        engine::Log::Error("trivia: no questions to ask");
        return;
    }
    const auto& q = CategoryDic[index];
    questionID = q[0];
    question = q[1];
    options = {q[2], q[3], q[4]};
    // Moved on when the question is shown, not when it is answered, so quitting here does not
    // bring the same question back.
    SetQuestionIndex(index + 1);
    if (questionJindu) questionJindu->SetText(std::to_string(answer_count) + " / " + std::to_string(questNums));
    if (QuestionText) QuestionText->SetText(question);
    // Deals the three texts out in random order without repeats. If the first draw takes position
    // 1, {0, 1, 2} becomes {0, 2}; drawing position 1 again then gives text 2, and text 0 is left
    // for the last slot.
    std::vector<int> left{0, 1, 2};
    for (int k = 0; k < 3; k++) {
        int pick = engine::Random::Range(0, static_cast<int>(left.size()));
        int which = left[pick];
        left.erase(left.begin() + pick);
        if (Option* o = OptionsList[k]) {
            o->InitOption(options[which]);
            // Test builds mark the right answer, so a tester (or a script) can play a
            // perfect quiz.
            o->SetMark(GameDataStore::TestMode && which == 0);
            // Shrunk to nothing so that ShowOption can grow it in.
            o->transform()->SetLocalScale({0, 0, 0});
        }
    }
    if (Picture) Picture->SetActive(false);
    // Clears the last answer and keeps taps shut out until ShowOption sets isStart.
    isStart = isWin = isAnswered = false;
    StartCoroutine(ShowOption());
}

engine::Routine TriviaChontrol::ShowOption() {
    co_await engine::NextFrame{};
    for (int k = 0; k < 3; k++) {
        Option* o = OptionsList[k];
        if (!o) continue;
        // The options start 0.1 seconds apart and take 0.25 each, so they finish at 0.25, 0.35 and
        // 0.45 seconds. The third is the last to finish, which is why its completion opens the
        // question for taps.
        auto tw = engine::DOScale(o->transform(), 1.0f, 0.25f)->SetDelay(k * 0.1f);
        if (k == 2) {
            engine::WeakRef<TriviaChontrol> self(this);
            tw->OnComplete([self] {
                if (TriviaChontrol* q = self.Get()) q->isStart = true;
            });
        }
    }
}

void TriviaChontrol::StartClock() {
    if (clock_) StopCoroutine(clock_);
    clock_ = StartCoroutine(Countdown());
}

engine::Routine TriviaChontrol::Countdown() {
    // The flag starts out true and BackToHome refuses while it is, so the home button works from
    // here until the quiz ends.
    isTimeup = false;
    if (clockTime) clockTime->SetActive(true);
    // The clock holds while the app is out of focus or the quiz is paused, and after the third
    // right answer, so a perfect quiz cannot run out of time before it ends.
    co_await Clock::Run(timeLeft, limitTime(), [this] { return timePause || point_count > 2; });
    TimeUp();
}

void TriviaChontrol::TimeUp() {
    isTimeup = true;
    if (failText) failText->PlayAnim();
    AudioManager::Play("fail");
    DailyChallenge::Report_QuestionTimeUp(questionID);
    // End stops the very coroutine that called this method, so it is handed to Invoke rather than
    // called from inside it.
    engine::WeakRef<TriviaChontrol> self(this);
    Invoke(
        [self] {
            if (TriviaChontrol* q = self.Get()) q->End();
        },
        0.0f);
}

bool TriviaChontrol::isOptionRight(const Option* option) const {
    // options[0] is the right answer, whatever slot it was dealt to. Text is compared, not
    // position, so a wrong answer with the same wording would count as right.
    return option && option->option == options[0];
}

// Scores the tapped option and hides the ones that no longer matter. A right answer leaves itself
// alone on screen; a wrong one leaves itself and the right one.
void TriviaChontrol::Check(Option* option) {
    isAnswered = true;
    isWin = isOptionRight(option);
    if (isWin) {
        DailyChallenge::Report_QuestionDone(questionID);
        for (Option* o : OptionsList)
            if (o) o->transform()->SetLocalScale(o == option ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
        answer_count++;
        point_count++;
    } else {
        for (Option* o : OptionsList) {
            if (!o) continue;
            bool right = isOptionRight(o);
            o->transform()->SetLocalScale(right ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
            if (right) o->SetRight();
        }
        // The loop above has hidden the tapped option as a wrong one, so it is brought back to
        // show its red state.
        option->transform()->SetLocalScale({1, 1, 1});
        answer_count++;
    }
    engine::WeakRef<TriviaChontrol> self(this);
    // The result stays visible for a quarter of a second, with isAnswered still blocking taps.
    // answer_count starts at 1 and rises with each answer, so it is 4 after the third and the quiz
    // ends.
    Invoke(
        [self] {
            TriviaChontrol* q = self.Get();
            if (!q) return;
            if (q->answer_count < 4) {
                q->ReadQuestion();
            } else {
                if (q->clock_) q->StopCoroutine(q->clock_);
                q->clock_ = {};
                q->End();
            }
        },
        0.25f);
}

void TriviaChontrol::End() {
    // The last answer and the countdown can both lead here; the flag keeps the ad, the day's
    // record and the end panel from running twice.
    if (ended_) return;
    ended_ = true;
    // From here the home button is refused, so the player leaves through the end panel.
    isTimeup = true;
    if (clock_) StopCoroutine(clock_);
    clock_ = {};
    // The ad rules report the readiness and the opening, and show the interstitial.
    if (AdManager::instance) {
        AdManager::instance->ShowTriviaEndInterAd();
    } else {
        // With no ad manager there is nothing to show, but both readiness reports are still sent,
        // as not ready.
        FlurryMsg::Report_FullAdsIsReady(false);
        FlurryMsg::Report_FullAdsIsReadyAfterFirstShow(false);
    }
    DailyChallenge::KeepBestToday(point_count);
    DailyChallenge::MarkPlayedOnSelectedDay(false);
    StartCoroutine(EndSteps());
}

engine::Routine TriviaChontrol::EndSteps() {
    co_await WaitForSeconds(0.5f);
    // The score is set before the panel opens, so it appears with its stars and reward already
    // filled in.
    if (engine::Expected(EndPanel::single)) EndPanel::single->SetPoint(point_count);
    if (engine::Expected(PanelManager::single)) PanelManager::single->OpenEndPanel(0.3f);
}

void TriviaChontrol::BackToHome() {
    // Ignored before the countdown starts and after the quiz has ended, so a quit is reported only
    // for a running quiz.
    if (isTimeup) return;
    AudioManager::Click();
    DailyChallenge::Report_QuestionQuit(questionID);
    LoadStart();
}

void TriviaChontrol::OnApplicationFocus(bool focus) {
    timePause = !focus;
}

}  // namespace emblemix
