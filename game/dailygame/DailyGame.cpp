/*
 * Plays one timed run of daily puzzles. Start resets the counters, and StartGame loads a puzzle,
 * fills the key and answer rows and starts the clock. Letters come from KeyParent through a
 * callback into TakeInto, and panduan judges the row once it is full. A right answer leads to
 * NextQuestion, which does not restart the clock, or to End after the last puzzle; running out of
 * time leads to End as well. The flags pause, isTimeup and ended_, together with Solved(), decide
 * which actions are accepted, so a new action has to check them too.
 */
#include "game/dailygame/DailyGame.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Utf8.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/GameData.h"
#include "game/boot/SaveClass.h"
#include "game/daily/DailyChallenge.h"
#include "game/play/GameControl.h"
#include "game/play/HintShower.h"
#include "game/play/KeyParent.h"
#include "game/play/Keybtn.h"
#include "game/play/ValueParent.h"
#include "game/play/Valuebtn.h"
#include "game/profile/GameCommon.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/profile/OwnedItems.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/i18n/LanguageService.h"
#include "game/ui/HintObject.h"
#include "game/rewards/WacthAds.h"
#include "game/trivia/Trivia.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/ui/Palette.h"
#include "game/panels/PanelManager.h"

namespace emblemix {

using engine::Ease;
using engine::Transform;
using engine::Vector3;
using engine::WaitForSeconds;
using engine::WeakRef;


namespace {

// Leaves through the curtain when there is one and loads the scene directly otherwise, so the way
// home does not depend on the curtain.
void LoadStart() {
    if (engine::Optional(CutAnim::single))
        CutAnim::single->LoadScene_Start();
    else
        engine::SceneManager::LoadScene("Start");
}

// The tip's line takes this colour as it comes back with the next puzzle.
constexpr engine::Color kHintColour = palette::Of(palette::Role::TipInk);

// Only asks the coin panel for its normal sorting; nothing here deactivates it.
void HideCoinPanel() {
    if (engine::Expected(CoinPanel::single)) CoinPanel::single->SetNormalSorting();
}

// Looks at activePanel alone, whereas PausePanelOpen() also accepts the pause panel as subPanel.
bool PanelOpen() {
    return PanelManager::single && PanelManager::single->activePanel;
}

// The rows' places as the scene built them: the tall-window layout moves them from there.
Vector3 Home(Transform* t) {
    // Reads the anchored position where there is one, because Place writes the same kind; mixing
    // it with the local position would shift the row. The z of 0 is not used in that case.
    auto* rt = dynamic_cast<engine::RectTransform*>(t);
    return rt ? Vector3{rt->anchoredPosition().x, rt->anchoredPosition().y, 0} : t->localPosition();
}

// Sets home plus offset rather than adding to the present place, so repeated layouts do not add
// up.
void Place(Transform* t, Vector3 home, float up) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t))
        rt->SetAnchoredPosition({home.x, home.y + up});
    else
        t->SetLocalPosition({home.x, home.y + up, home.z});
}

}  // namespace

// ------------------------------------------------------------------ the solved banner

float DailyChallengeBravo::StartY(float width, float height) {
    if (height <= 0) return 0;
    // At 1080 x 1920 this gives 0.5625 * 1.78 * 1 * 150, about 150; at 1080 x 2160 it gives 0.5 *
    // 1.78 * 150 = 133.5.
    return width / height * 1.78f * (width / 1080.0f) * 150.0f;
}

void DailyChallengeBravo::BravoAnim() {
    Transform* tr = transform();
    // Tweens left from an earlier showing go first; an old move that still finished would switch
    // the banner off in the middle of the new one.
    engine::DOTween::Kill(tr);
    gameObject()->SetActive(true);
    tr->SetLocalScale({0, 0, 0});
    Vector3 p = tr->localPosition();
    tr->SetLocalPosition({p.x, StartY(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())), p.z});
    // The last showing left the pictures at alpha 0, so each is made opaque again before its new
    // fade is set up.
    for (engine::Image* img : images) {
        if (!img) continue;
        engine::DOTween::Kill(img);
        engine::Color c = img->color();
        img->SetColor({c.r, c.g, c.b, 1});
        engine::DOFade(img, 0.0f, 0.3f)->SetEase(Ease::OutQuad)->SetDelay(0.6f);
    }
    engine::DOScale(tr, 1.0f, 0.3f)->SetEase(Ease::OutBack);
    WeakRef<DailyChallengeBravo> self(this);
    // The banner pops up in 0.3 seconds, rests until 0.6, then moves to y 0 while its pictures
    // fade, and is switched off at 0.9. NextQuestion waits for just that long.
    engine::DOLocalMoveY(tr, 0, 0.3f)->SetDelay(0.6f)->OnComplete([self] {
        if (DailyChallengeBravo* b = self.Get()) b->gameObject()->SetActive(false);
    });
}

// ------------------------------------------------------------------ the game

int DailyGameCtrl::limitTime() {
    return GameDataStore::TestMode ? 30 : 120;
}

bool DailyGameCtrl::Solved() {
    // Reads the answer row's own mark and keeps no copy; without a ValueParent the puzzle counts
    // as unsolved.
    return engine::Optional(ValueParent::single) && ValueParent::single->iscompleted;
}

void DailyGameCtrl::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    // The puzzles' document is deciphered and parsed while the screen is being built.
    GameData::DailyQuestionsAhead();
    // The keyboard hands its taps to the level controller; this scene has none.
    WeakRef<DailyGameCtrl> self(this);
    // The callback is static and can outlive this object, hence the weak reference.
    KeyParent::dailyGameTakeInto = [self](int from, const std::string& value) {
        if (DailyGameCtrl* g = self.Get()) g->TakeInto(from, value);
    };
    if (failText) failText->Reset();
    // The back key pauses the game, as on the level screen (an open panel takes it first,
    // so the same key closes the pause panel again).
    PanelManager::AddBackKeyTaker(this, [self] {
        DailyGameCtrl* g = self.Get();
        if (!g) return false;
        g->Pause();
        // Answers whether the game is paused after the call. When Pause() refuses, for example on
        // a solved puzzle, the key is not claimed.
        return g->pause;
    });
}

void DailyGameCtrl::OnDestroy() {
    PanelManager::RemoveBackKeyTaker(this);
    // With NewestWins a newer instance may already have put its own callback here, and an older
    // one must not remove it. The test has to come before ReleaseSingleton, since it reads single.
    if (single == this) KeyParent::dailyGameTakeInto = nullptr;
    engine::ReleaseSingleton(single, this);
}

void DailyGameCtrl::Start() {
    if (fuzhu) fuzhu->SetActive(GameDataStore::TestMode);
    if (bravo) bravo->gameObject()->SetActive(false);
    if (failText) failText->Reset();
    LayOut();
    // A started game counts as played: the day has a record from the first puzzle on, so a
    // quit leaves 0 stars rather than a free replay.
    SaveClass::ReleaseSaveObject();
    DailyChallenge::ReadToday();
    // A negative value means the day has no record yet. Only then is 0 written, so starting again
    // does not lower an earlier result.
    if (DailyChallenge::GetHistoryToday() < 0) DailyChallenge::SetHistoryToday(0);
    DailyChallenge::MarkPlayedOnSelectedDay(true);
    // progress is the number of the puzzle being played, from 1, and point_count the number
    // solved. panduan raises both together.
    progress = 1;
    point_count = 0;
    if (progress_text) progress_text->SetText(std::to_string(progress) + " / " + std::to_string(targetprogress));
    StartCoroutine(StartGame());
}

engine::Routine DailyGameCtrl::StartGame() {
    ShowVideoButton();
    co_await engine::WaitForEndOfFrame{};
    StartClock();
    if (!LoadQuestion()) co_return;
    if (Qtext) Qtext->SetText(question);
    if (Qttext) {
        // The tip's text is prepared but kept hidden until ShowTips has been paid.
        Qttext->SetText(HintText(answer));
        Qttext->gameObject()->SetActive(false);
    }
    RefreshTipButton();
    LayOut();
    if (engine::Expected(KeyParent::single)) KeyParent::single->Init(key);
    if (engine::Expected(ValueParent::single)) ValueParent::single->Init(answer);
    // The fit inside LayOut ran before Init handed over this puzzle's keys, so the keyboard is
    // fitted once more.
    FitKeyboard();
    onResetLevel->Invoke();
    if (engine::Expected(ValueParent::single)) ValueParent::single->ResetNowbtn();
}

// On failure the stored index and the current question, answer and key stay as they were; callers
// must stop on false.
bool DailyGameCtrl::LoadQuestion() {
    questionIndex = GameDataStore::dailyIndex();
    std::optional<DailyQuestion> q = GameData::GetDailyQuestion(questionIndex);
    // Past the last puzzle the list starts again from the first.
    if (!q && questionIndex != 1) {
        engine::Log::Infof("daily game: no puzzle ", questionIndex, ", starting the list again");
        questionIndex = 1;
        q = GameData::GetDailyQuestion(questionIndex);
    }
    if (!q || q->answer.empty()) {
        engine::Log::Error("daily game: no puzzle to play");
        return false;
    }
    // The index moves on when a puzzle is loaded, not when it is solved, so a quit or lost run
    // does not bring the same puzzle back next. After a restart of the list, puzzle 1 is played
    // and 2 is stored.
    GameDataStore::SetDailyIndex(questionIndex + 1);
    questionID = q->id;
    question = q->question;
    answer = q->answer;
    key = q->key;
    return true;
}

void DailyGameCtrl::LayOut() {
    // Taller windows than 16:9 open room between the question and the answer, as on the
    // level screen. Wider ones fit the design by its height, so nothing moves there.
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // The width is a divisor below. Returning here also leaves layoutVersion_ untouched, so after
    // a size change Update tries again on the next frame.
    if (w <= 0) return;
    engine::Vector2 off = GameControl::TallScreenOffsets(h / w);
    // Remembers each row's place the first time it is asked for. That has to happen before the row
    // is first moved, or the moved place would become its home.
    auto home = [this](Transform* t) {
        auto it = std::find_if(homes_.begin(), homes_.end(), [t](const auto& e) { return e.first == t; });
        if (it == homes_.end()) it = homes_.insert(homes_.end(), {t, Home(t)});
        return it->second;
    };
    // The banner strip along the bottom: the rows rise until the keyboard's plate clears it,
    // as on the level screen.
    layoutBanner_ = GameControl::ShownBannerHeight();
    float lift = 0;
    if (layoutBanner_ > 0 && KeysTrans) {
        const engine::Canvas* canvas = engine::Canvas::RootOf(KeysTrans);
        // The banner's height is divided by this scale to match the rows' units: 150 at a scale of
        // 1.5 becomes 100. A missing canvas or a zero scale counts as 1.
        float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        // Measured from the home place, so an earlier lift is not counted again. A home y of -600
        // with a plate 400 high puts the bottom edge at -800.
        float plateBottom = home(KeysTrans).y;
        if (Transform* plate = KeysTrans->Find("KeyPlate"))
            if (auto* rt = dynamic_cast<engine::RectTransform*>(plate)) plateBottom -= rt->sizeDelta().y / 2;
        lift = GameControl::BannerLift(static_cast<float>(layoutBanner_) / scale, plateBottom);
    }
    for (Transform* t : {KeysTrans, BtnsTrans, valueTrans, vPanleTrans}) {
        if (!t) continue;
        // The two parts of off are both vertical: x raises the answer rows, y the keys and
        // buttons. The banner's lift is the same for all four, so it does not change the gaps
        // between them.
        float up = (t == valueTrans || t == vPanleTrans) ? off.x : off.y;
        Place(t, home(t), up + lift);
    }
    layoutVersion_ = engine::Screen::sizeVersion();
    FitKeyboard();
}

void DailyGameCtrl::FitKeyboard() {
    GameControl::FitKeyboardBelow(KeysTrans, BtnsTrans ? BtnsTrans->Find("searchbtn") : nullptr);
}

void DailyGameCtrl::Update() {
    if (layoutVersion_ != engine::Screen::sizeVersion() || layoutBanner_ != GameControl::ShownBannerHeight()) LayOut();
    // However the pause panel closed (Continue, the back key), the game goes on.
    if (pause && !PausePanelOpen()) pause = false;
    if (isTimeup || pause || Solved() || PanelOpen()) return;
    GameControl::TypeText(engine::Input::inputString());
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) {
        ValueParent* vp = engine::Optional(ValueParent::single);
        // Walks from the last slot to the first and empties one letter per key press. Revealed
        // letters are passed over: with the last of three revealed, the second one goes.
        for (int i = vp ? vp->Length - 1 : -1; i >= 0; i--) {
            Valuebtn* slot = vp->Slot(i);
            if (slot && slot->IsFilled() && slot->isActive && !slot->isHint) {
                slot->OnPointerDown();
                break;
            }
        }
    }
}

bool DailyGameCtrl::TypeLetter(std::string_view c) {
    return engine::Expected(KeyParent::single) && KeyParent::single->TypeLetter(c);
}

void DailyGameCtrl::ShowVideoButton() {
    // Asked at the start and at each change of puzzle, so a video that becomes ready in between
    // shows its button only with the next puzzle.
    if (adbtn) adbtn->SetActive(rewardedvideo::IsRewardedVideoLoaded());
}

// ------------------------------------------------------------------ play

void DailyGameCtrl::TakeInto(int from, const std::string& value) {
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp) return;
    vp->TakeInto(from, value);
    vp->ResetNowbtn();
    // A letter that arrives after time-up still goes into the row but is not judged, so it cannot
    // add a point.
    if (!isTimeup) panduan();
}

void DailyGameCtrl::TakeOut(int from) {
    if (engine::Expected(KeyParent::single)) KeyParent::single->TakeOut(from);
}

void DailyGameCtrl::panduan() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp || vp->Length <= 0 || vp->count() != vp->Length || ended_) return;
    if (vp->isCompleted()) {
        DailyChallenge::Report_QuestionDone(std::to_string(questionID));
        vp->WangChengAnim(0.25f);
        if (salute) salute->Play();
        progress++;
        point_count++;
        // With a target of 3, the third right answer makes progress 4 and ends the run with 3
        // points; no further puzzle is loaded.
        if (progress > targetprogress) {
            End();
            return;
        }
        WeakRef<DailyGameCtrl> self(this);
        Invoke(
            [self] {
                if (DailyGameCtrl* g = self.Get(); g && !g->ended_) g->StartCoroutine(g->NextQuestion());
            },
            1.0f);
    } else {
        // A wrong answer leaves progress, points and the clock alone.
        vp->CuoWuAnim(0.25f);
        AudioManager::Play("fail");
    }
}

engine::Routine DailyGameCtrl::NextQuestion() {
    if (salute) salute->Stop(true);
    if (bravo) bravo->BravoAnim();
    // Covers the banner's 0.6 + 0.3 seconds, so the old letters stay until it has gone. With the
    // two shorter waits below, the next puzzle is loaded 1.35 seconds into this routine.
    co_await WaitForSeconds(0.9f);
    if (engine::Expected(ValueParent::single)) ValueParent::single->Reset();
    co_await WaitForSeconds(0.2f);
    ShowVideoButton();
    if (engine::Expected(KeyParent::single)) KeyParent::single->Reset();
    co_await WaitForSeconds(0.25f);
    if (ended_ || !LoadQuestion()) co_return;
    if (Qtext) {
        WeakRef<DailyGameCtrl> self(this);
        engine::DOFade(Qtext, 0.0f, 0.3f)->OnComplete([self] {
            DailyGameCtrl* g = self.Get();
            if (!g || !g->Qtext) return;
            // The text changes while it is fully faded out, so the switch itself is not seen.
            g->Qtext->SetText(g->question);
            engine::DOFade(g->Qtext, 1.0f, 0.3f);
        });
    }
    // The tip's line goes and comes back with the clue; by then the new puzzle has no tip
    // bought, so it stays hidden until one is.
    if (Qttext) {
        WeakRef<DailyGameCtrl> self(this);
        engine::DOFade(Qttext, 0.0f, 0.3f)->OnComplete([self] {
            DailyGameCtrl* g = self.Get();
            if (!g || !g->Qttext) return;
            g->Qttext->SetText(HintText(g->answer));
            // showhint is read when the fade ends, 0.3 seconds later; by then this routine has
            // cleared it for the new puzzle.
            g->Qttext->gameObject()->SetActive(g->showhint);
            engine::DOColor(g->Qttext, kHintColour, 0.3f);
        });
    }
    if (engine::Expected(KeyParent::single)) KeyParent::single->Init(key);
    if (engine::Expected(ValueParent::single)) ValueParent::single->Init(answer);
    FitKeyboard();
    if (progress_text) progress_text->SetText(std::to_string(progress) + " / " + std::to_string(targetprogress));
    co_await engine::NextFrame{};
    if (engine::Expected(CoinPanel::single) && CoinPanel::single->button) CoinPanel::single->button->SetInteractable(true);
    if (engine::Expected(ValueParent::single)) ValueParent::single->ResetNowbtn();
    // Frees the trash bin, the tip and the skip for one use each on the new puzzle.
    // RefreshTipButton has to follow, because it picks the face from showhint.
    hadCleared = showhint = hasPassClick = false;
    RefreshTipButton();
    onResetLevel->Invoke();
}

// ------------------------------------------------------------------ boosts

void DailyGameCtrl::OnMagnifyingGlassClick(int itemNums) {
    if (isTimeup || pause || Solved()) return;
    ValueParent* vp = engine::Expected(ValueParent::single);
    KeyParent* kp = engine::Expected(KeyParent::single);
    // Both rows are checked before payment, so nothing is spent when no letter could be revealed.
    if (!vp || !kp || vp->Length <= 0) return;
    if (itemNums < 1) {
        if (!CoinPanel::Pay(HintShower::price1)) {
            CannotPay();
            return;
        }
    } else {
        // Stores the caller's number less one, so itemNums has to be the current stock: 2 becomes
        // 1. Coins are taken only when the stock is empty.
        MPrefs::SetInt(std::string(kSearchNumbers), itemNums - 1);
    }
    vp->ResetNowbtn();
    RevealOne();
    AudioManager::Play("hint");
    panduan();
}

void DailyGameCtrl::RevealOne() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    KeyParent* kp = engine::Expected(KeyParent::single);
    if (!vp || !kp) return;
    // Every slot filled: the first wrong letter makes room for the revealed one.
    if (vp->count() == vp->Length) {
        for (int i = 0; i < vp->Length; i++) {
            // flag marks a slot whose letter is right. If the answer is CAT and the row reads CAR,
            // index 2 is the first without it and gives up its letter.
            if (vp->flag[static_cast<size_t>(i)]) continue;
            Valuebtn* slot = vp->Slot(i);
            vp->OnClickLetter(i, slot ? slot->from : -1);
            break;
        }
    }
    // The answer row is searched only when the keyboard finds nothing. GetHint comes after a
    // search here and in Cheat; keep that order.
    if (!kp->SearchHint()) vp->SearchHint();
    vp->GetHint();
    vp->ResetNowbtn();
}

void DailyGameCtrl::onTrashBinClick(int itemNums) {
    // hadCleared allows one clearing per puzzle, so a second click is not charged.
    if (isTimeup || Solved() || pause || hadCleared) return;
    if (itemNums <= 0) {
        if (!CoinPanel::Pay(HintShower::price2)) {
            CannotPay();
            return;
        }
    } else {
        MPrefs::SetInt(std::string(kDeleteNumbers), itemNums - 1);
    }
    if (engine::Expected(ValueParent::single)) ValueParent::single->ResetNowbtn();
    AudioManager::Play("hint");
    if (engine::Expected(ValueParent::single)) ValueParent::single->ClearFake();
    if (engine::Expected(KeyParent::single)) KeyParent::single->ClearFake();
    if (engine::Expected(ValueParent::single)) ValueParent::single->ResetNowbtn();
    hadCleared = true;
}

void DailyGameCtrl::ShowTips() {
    AudioManager::Play("hint");
    // Time-up too: the tip could no longer help.
    if (showhint || pause || Solved() || isTimeup || answer.empty()) return;
    if (GameCommon::totalCoin() < HintShower::price3) {
        engine::Log::Info("daily game: too few coins for the tip");
        CannotPay();
        return;
    }
    // Pay has the last word: nothing is shown unless the coins were really taken.
    if (!CoinPanel::Pay(HintShower::price3)) return;
    if (Qttext) {
        // NextQuestion's fade may still be running on this line and would go on changing it after
        // the tip has been set.
        engine::DOTween::Kill(Qttext);
        Qttext->SetText(HintText(answer));
        Qttext->SetColor(kHintColour);
        Qttext->gameObject()->SetActive(true);
    }
    showhint = true;
    RefreshTipButton();
}

std::string DailyGameCtrl::HintText(std::string_view answer) {
    // Split into graphemes, so a letter made of several code points counts as one. Spaces are
    // passed over at both ends: "New York" gives N and K, and a single letter is named twice.
    std::vector<std::string> chars = engine::Utf8::Graphemes(answer);
    auto letter = [](const std::string& c) { return c != " " && !c.empty(); };
    auto first = std::find_if(chars.begin(), chars.end(), letter);
    auto last = std::find_if(chars.rbegin(), chars.rend(), letter);
    // An answer without letters ends here, before first and last are dereferenced.
    if (first == chars.end()) return {};
    std::string text = GameControl::Localized("DailyGameHint", "It starts with {0} and ends with {1}.");
    const std::pair<const char*, std::string> fills[] = {{"{0}", engine::Utf8::Upper(*first)},
                                                         {"{1}", engine::Utf8::Upper(*last)}};
    // Fills the first place of each mark, 3 characters long. A translation that leaves a mark out
    // simply goes without that letter.
    for (const auto& [mark, c] : fills)
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, 3, c);
    return text;
}

void DailyGameCtrl::RefreshTipButton() {
    if (!tipbtn) return;
    if (const auto& face = showhint ? tipGray : tipNormal) tipbtn->SetSprite(face);
}

void DailyGameCtrl::onClickPass() {
    AudioManager::Click();
    if (isTimeup || Solved() || hasPassClick) return;
    // Only a look at the balance; the coins are taken in SkipThisLevel once the player has
    // confirmed.
    if (GameCommon::totalCoin() < HintShower::price3) {
        CannotPay();
        return;
    }
    if (!pause && engine::Expected(PanelManager::single)) PanelManager::single->OpenCheckPanel(0.3f);
}

void DailyGameCtrl::SkipThisLevel() {
    // The confirmation may close after the time is up or the answer is in.
    if (isTimeup || Solved() || hasPassClick) return;
    if (!CoinPanel::Pay(HintShower::price3)) {
        CannotPay();
        return;
    }
    // Set before the routine starts, so a second confirmation is neither charged nor run. It holds
    // until NextQuestion clears it.
    hasPassClick = true;
    StartCoroutine(PassRoutine());
}

engine::Routine DailyGameCtrl::PassRoutine() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    KeyParent* kp = engine::Expected(KeyParent::single);
    if (!vp || !kp) co_return;
    const int letters = vp->Length;
    // One letter a frame until the answer is in (never more reveals than letters).
    for (int reveals = 0; reveals <= letters && !Solved() && !isTimeup; reveals++) {
        // The loop reveals without judging, so it checks for itself whether each slot is taken and
        // right; panduan follows once it is over.
        bool filled = true;
        for (int i = 0; i < vp->Length; i++)
            if (!vp->book[static_cast<size_t>(i)] || !vp->flag[static_cast<size_t>(i)]) filled = false;
        if (filled) break;
        RevealOne();
        co_await engine::NextFrame{};
    }
    panduan();
    co_await WaitForSeconds(0.6f);
    for (Valuebtn* slot : vp->valueList) {
        if (!slot) continue;
        Transform* t = slot->transform();
        // The slot's own scale is read once and all four steps start from it, ending back at s.
        // Each delay is the sum of the steps before it: 0.2, then 0.2 + 0.35 = 0.55, then 0.75.
        // The bounce ends 0.6 + 0.9 = 1.5 seconds after panduan, before NextQuestion empties the
        // row at 1.0 + 0.9 = 1.9.
        const Vector3 s = t->localScale();
        engine::DOScale(t, s * 1.125f, 0.2f)->SetTarget(slot);
        engine::DOScale(t, s * 0.85f, 0.35f)->SetDelay(0.2f)->SetTarget(slot);
        engine::DOScale(t, s * 1.045f, 0.2f)->SetDelay(0.55f)->SetTarget(slot);
        engine::DOScale(t, s, 0.15f)->SetDelay(0.75f)->SetTarget(slot);
    }
}

void DailyGameCtrl::Cheat() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    KeyParent* kp = engine::Expected(KeyParent::single);
    if (isTimeup || Solved() || !vp || !kp) return;
    // Reveals without payment, at most once per letter, and stops early when neither row finds a
    // letter. The answer is judged once, after the loop.
    for (int i = 0; i < vp->Length && vp->count() < vp->Length; i++) {
        if (!kp->SearchHint() && !vp->SearchHint()) break;
        vp->GetHint();
        vp->ResetNowbtn();
    }
    panduan();
}

// ------------------------------------------------------------------ buttons

void DailyGameCtrl::Reset() {
    if (isTimeup || Solved() || pause) return;
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp) return;
    // Empties slots by their own press, as the backspace key does, and leaves revealed letters
    // standing.
    for (Valuebtn* slot : vp->valueList)
        if (slot && slot->isActive && !slot->isHint && slot->IsFilled()) slot->OnPointerDown();
    vp->ResetNowbtn();
}

void DailyGameCtrl::BackToHome() {
    // Once time is up, End is already on its way. Leaving earlier skips KeepBestToday, so the
    // points of this run are not recorded.
    if (isTimeup || ended_) return;
    AudioManager::Click();
    DailyChallenge::Report_QuestionQuit(std::to_string(questionID));
    LoadStart();
}

void DailyGameCtrl::CannotPay() {
    if (!noCoinsToast) {
        Shopping();
        return;
    }
    // First the word, then the shop, as on the level screen.
    noCoinsToast->SetText(Language::LanguageService::Localized("NotEnoughCoins", "Not enough coins"));
    noCoinsToast->Show(GameControl::kNoCoinsToShop);
    // Several refused purchases during the toast still lead to a single opening of the shop.
    if (shopSoon_) return;
    shopSoon_ = true;
    engine::WeakRef<DailyGameCtrl> self(this);
    Invoke(
        [self] {
            DailyGameCtrl* g = self.Get();
            if (!g) return;
            g->shopSoon_ = false;
            g->Shopping();
        },
        GameControl::kNoCoinsToShop);
}

void DailyGameCtrl::Shopping() {
    if (ShoppingPanel::IsOpen()) {
        ShoppingPanel::OpenShop();  // refreshes the balance it shows
        return;
    }
    // Also covers the delayed call from CannotPay: if the time ran out during the toast, the shop
    // stays closed.
    if (isTimeup || Solved() || pause) return;
    AudioManager::Click();
    ShoppingPanel::OpenShop();
}

bool DailyGameCtrl::PausePanelOpen() {
    PanelManager* pm = engine::Optional(PanelManager::single);
    Panel* panel = pm ? PanelManager::PanelOf(PanelKind::Pause) : nullptr;
    return panel && (pm->activePanel == panel || pm->subPanel == panel);
}

void DailyGameCtrl::Pause() {
    // After the time is up the end panel is on its way; it must not find the pause panel open.
    if (Solved() || pause || isTimeup || ended_) return;
    AudioManager::Click();
    HideCoinPanel();
    if (engine::Expected(PanelManager::single)) PanelManager::single->OpenPausePanel(0.3f);
    // Taken from the panel itself, so a panel that failed to open does not stop the game. This
    // needs OpenPausePanel to register the panel at once, not after its 0.3 seconds.
    pause = PausePanelOpen();
}

void DailyGameCtrl::ClosePausePanel() {
    if (engine::Expected(PanelManager::single)) PanelManager::single->ClosePausePanel(0.3f, [] { HideCoinPanel(); });
    // pause drops at once, but typing and the clock still wait for as long as PanelOpen() holds.
    pause = false;
}

// ------------------------------------------------------------------ the countdown

void DailyGameCtrl::StartClock() {
    // Two countdowns would both run on timeLeft, so an earlier one is stopped first.
    if (clock_) StopCoroutine(clock_);
    clock_ = StartCoroutine(Countdown());
}

engine::Routine DailyGameCtrl::Countdown() {
    isTimeup = false;
    if (clockTime) clockTime->SetActive(true);
    // The clock stands while the game is away or paused, while a solved puzzle gives way,
    // and while any panel of the game (the shop, the skip question) covers the board.
    co_await Clock::Run(timeLeft, limitTime(), [this] { return timePause || pause || Solved() || PanelOpen(); });
    TimeUp();
}

void DailyGameCtrl::TimeUp() {
    if (ended_) return;
    // Blocks play during the 1.2 seconds before End. With the 0.7 seconds in EndSteps, the end
    // panel opens about 1.9 seconds after time-up.
    isTimeup = true;
    timeRanOut_ = true;
    DailyChallenge::Report_QuestionTimeUp(std::to_string(questionID));
    if (failText) failText->PlayAnim();
    AudioManager::Play("fail");
    WeakRef<DailyGameCtrl> self(this);
    Invoke(
        [self] {
            if (DailyGameCtrl* g = self.Get()) g->End();
        },
        1.2f);
}

void DailyGameCtrl::End() {
    // The last right answer and the clock can both lead here; only the first one counts.
    if (ended_) return;
    ended_ = true;
    isTimeup = true;
    if (clock_) StopCoroutine(clock_);
    clock_ = {};
    // Recorded before the wait in EndSteps, so leaving during it does not lose the result.
    DailyChallenge::KeepBestToday(point_count);
    StartCoroutine(EndSteps());
}

engine::Routine DailyGameCtrl::EndSteps() {
    co_await WaitForSeconds(0.7f);
    // The points are set before the panel opens, so it opens with this run's result.
    if (engine::Expected(EndPanel::single)) EndPanel::single->SetPoint(point_count);
    if (engine::Expected(PanelManager::single)) PanelManager::single->OpenEndPanel(0.3f);
}

void DailyGameCtrl::OnApplicationFocus(bool focus) {
    // Only the countdown reads this flag; the checks on the player's actions do not.
    timePause = !focus;
}

}  // namespace emblemix
