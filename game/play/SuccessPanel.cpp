/*
 * Runs the level complete panel: title, answer in tiles, bonus bar, coin box, rating, and the ad
 * and Next buttons. OnEnable subscribes to the box events, fills in the title and rating, and
 * starts OpenAnimCo, which plays the opening in order and holds the `escape` flags down until it
 * is done. When the box opens, AddCoin pays what is owed; when its animation ends, ClearSlider
 * empties the bar. OnDisable undoes the subscriptions and gives the level screen its buttons back.
 * The Next button and the rating widget at the end are separate components the panel drives.
 */
#include "game/play/SuccessPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/ConfigSave.h"
#include "game/ads/AdManager.h"
#include "game/analytics/FlurryMsg.h"
#include "game/profile/GameCommon.h"
#include "game/boot/GameData.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/play/GameControl.h"
#include "game/play/Letter.h"
#include "game/missions/Bravo.h"
#include "game/play/Tutorial.h"
#include "game/play/ValueParent.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/BoxReward.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


namespace {

// The remainder in C++ takes the sign of `a`, so b is added once more: -1 by 5 gives 4, not -1. A
// divisor of 0 or less gives 0 instead of dividing.
int PositiveMod(int a, int b) {
    return b <= 0 ? 0 : ((a % b) + b) % b;
}

// The ad rules' answer to "is a rewarded video loaded".
bool RewardedVideoLoaded() {
    return rewardedvideo::IsRewardedVideoLoaded();
}

// The language's sprite, else the English one; null when neither ships (the panel then
// keeps the look the scene gave it).
std::shared_ptr<Sprite> LanguageSprite(const std::string& lang, const std::string& rest) {
    // The language's own path is tried first, and a sprite is loaded once its path resolves.
    for (const std::string& path : {"Language/" + lang + rest, "Language/English" + rest})
        if (Resources::Resolve(path, Sprite::ResourceExtensions())) return Resources::Load<Sprite>(path);
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- title and bar

SuccessPanel::Title SuccessPanel::TitleFor(bool getBonus, float usedTime) {
    // The time counts only for a solve that earned a bonus; otherwise image 2 goes with the
    // "Excellent" text. The limits are inclusive, so exactly 40 s is still the best title.
    if (!getBonus) return {2, "Excellent"};
    if (usedTime <= 40) return {0, "Excellent"};
    if (usedTime <= 100) return {1, "Great"};
    return {2, "Good"};
}

// Works out the bar before and after this solve. With per = 5 and a bonus just raised to 7, it
// starts at 1/5 (fill 0.2) and ends at 2/5 (fill 0.4). Raised to 10, the remainder is 0, which
// stands for a full bar: it starts at 4/5, ends at 5/5 with fill 1, and opens the box if a reward
// is due. Without a new bonus the start count is the plain remainder.
SuccessPanel::Bar SuccessPanel::BarFor(int bonus, int per, bool getBonus, bool reward) {
    Bar bar{};
    // Keeps the divisions below from dividing by zero.
    if (per <= 0) per = 1;
    int rest = PositiveMod(bonus, per);
    bar.target = rest == 0 ? 1.0f : static_cast<float>(rest) / static_cast<float>(per);
    bar.startCount = PositiveMod(bonus - (getBonus ? 1 : 0), per);
    bar.startFill = static_cast<float>(bar.startCount) / static_cast<float>(per);
    bar.endCount = rest == 0 ? per : rest;
    bar.opensBox = reward && rest == 0;
    return bar;
}

std::string SuccessPanel::BarLabel(int count, int per) {
    // One format everywhere, in the label's own white with its dark outline: a dark orange
    // count could not be read on the orange fill.
    return std::to_string(count) + "/" + std::to_string(per);
}

// ---------------------------------------------------------------- lifecycle

void SuccessPanel::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Success, this);
    // The ad callbacks are handed to AdManager and may be called after the panel is gone, hence
    // the weak reference. The first pays the reward, the second switches the ad button to its used
    // look.
    WeakRef<SuccessPanel> self(this);
    AdManager::Routes().Register(this, reward_reason::kLevelComplete,
                                 {[self] {
                                      if (SuccessPanel* p = self.Get()) p->RewardPanelIn();
                                  },
                                  [self] {
                                      if (SuccessPanel* p = self.Get()) p->ChangeBtn();
                                  },
                                  {},
                                  {}});
    // The panel stays hidden until it is opened; that activation runs OnEnable and so the opening.
    gameObject()->SetActive(false);
    onLanguageChanged(MPrefs::GetLanguage());
}

void SuccessPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Success, this);
    engine::ReleaseSingleton(single, this);
}

void SuccessPanel::OnEnable() {
    // The ids are kept because Unsubscribe needs them to remove these handlers, which capture the
    // bare `this` and must not outlive the panel's use.
    openedHandler_ = BoxAnim::onBoxOpened->Add([this] { AddCoin(); });
    endHandler_ = BoxAnim::onAnimEnd->Add([this] { ClearSlider(); });

    if (adbtn) {
        if (auto* img = adbtn->GetComponent<Image>(); img && adbtnsprite) img->SetSprite(adbtnsprite);
        if (auto* b = adbtn->GetComponent<Button>()) b->SetInteractable(true);
        Log::Info("ad button animation : pulse");
    }
    SetBravo();
    if (engine::Expected(CoinPanel::single)) CoinPanel::single->SetNormalSorting();
    // LamaAnim works on these two members, so they are reset before it starts and the figures
    // begin at their normal shape.
    x = 1;
    t = 0;
    StartCoroutine(LamaAnim());
    StartCoroutine(OpenAnimCo());
    SetRate();
}

// Clears the ids as well, so a second call does not pass ids that were already removed.
// SpecialPanel calls this on destruction too.
void SuccessPanel::Unsubscribe() {
    BoxAnim::onBoxOpened->Remove(openedHandler_);
    BoxAnim::onAnimEnd->Remove(endHandler_);
    openedHandler_ = endHandler_ = 0;
}

void SuccessPanel::OnDisable() {
    Unsubscribe();
    // Stops the emptying of the bar, so a later opening does not compete with it for the fill.
    if (slider_) StopCoroutine(slider_);
    slider_ = {};
    // When the scene ends the level controller may already be gone.
    if (engine::Optional(GameControl::single)) SetInteractableUnderController(true);
    disabledButtons_.clear();
}

void SuccessPanel::Update() {
    if (lighting) {
        Transform* lt = lighting->transform();
        Vector3 e = lt->localEulerAngles();
        // A quarter turn per second, so one turn takes 4 s. Adding 360 after a full turn keeps the
        // angle from growing without limit.
        e.z -= 90.0f * Time::deltaTime();
        if (e.z <= -360.0f) e.z += 360.0f;
        lt->SetLocalEulerAngles(e);
        // The turning light is background motion: its next step at the ambient rate.
        if (lighting->activeInHierarchy()) Runtime::Current().RequestBackgroundFrameWithin(1.0 / Time::kAmbientFrameRate);
    }
    // The back key, and Return on a desktop, mean "next" here.
    bool goOn = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Return);
    // OpenAnimCo holds `escape` at false while the panel opens, so the keys do nothing until the
    // buttons and the box step are done.
    if (engine::Expected(GameCommon::single) && GameCommon::single->escape && goOn) {
        // Once closing, the next level is already on its way.
        auto* panel = GetComponent<Panel>();
        bool closing = panel && panel->IsClosing();
        if (engine::Expected(GameControl::single) && !closing) GameControl::single->NextLevel();
    }
}

// ---------------------------------------------------------------- content

void SuccessPanel::SetPicture(const std::string& picname, const std::string& word) {
    if (logo) logo->SetLogoPicture(picname);
    if (realWord) realWord->SetText(word);
}

// ResetWord is passed along as the callback of the close, rather than called here, where the tiles
// would vanish from a panel still on screen.
void SuccessPanel::CloseSuccess(float dt) {
    if (engine::Expected(PanelManager::single)) PanelManager::single->CloseSuccessPanel(dt, [this] { ResetWord(); });
}

// Runs from the last child to the first, so the indexes still to come stay valid even if a
// destroyed child leaves the list at once.
void SuccessPanel::ResetWord() {
    if (!wordPos) return;
    for (int i = wordPos->childCount() - 1; i >= 0; i--) Destroy(wordPos->GetChild(i)->gameObject());
}

// A sprite that is found in neither language leaves the present one in place, so the panel is not
// left without an image.
void SuccessPanel::onLanguageChanged(const std::string& lang) {
    static const char* kTitleNames[3] = {"excellent", "great", "good"};
    for (int i = 0; i < 3; i++)
        if (auto s = LanguageSprite(lang, std::string("/title/") + kTitleNames[i])) titles[i] = s;
    if (auto s = LanguageSprite(lang, "/button/next")) nextbtn_normal = s;
    if (auto s = LanguageSprite(lang, "/button/next1")) nextbtn_red = s;
}

// Picks the title by bonus and time. The native size is set after the sprite, because the three
// title images may differ in size.
void SuccessPanel::SetBravo() {
    GameControl* gc = engine::Expected(GameControl::single);
    if (!gc) return;
    Log::Infof("Time : ", gc->state.usedTime);
    Bravo::Shown(gc->state.usedTime);
    Title pick = TitleFor(GameControl::isGetBonus, gc->state.usedTime);
    if (title) {
        if (auto* img = title->GetComponent<Image>()) {
            if (titles[pick.image]) img->SetSprite(titles[pick.image]);
            img->SetNativeSize();
        }
    }
    if (title_text) title_text->SetText(GameControl::Localized(pick.key, pick.key));
}

// Shows which thumb was chosen for this level. A rating of 1 leaves the like thumb, 0 the dislike
// thumb, and -1, used for an unrated level, leaves both.
void SuccessPanel::SetRate() {
    Log::Info("Set Rate");
    auto* widget = levelratetest ? levelratetest->GetComponent<LevelRateTest>() : nullptr;
    if (widget) {
        widget->Show();
        widget->Init(level, MPrefs::GetLanguage());
    }
    int rated = GameData::HasRated(level) ? GameData::GetRated(level) : -1;
    for (Image* img : {like, dislike})
        if (img) img->transform()->SetLocalScale(Vector3::one());
    if (rated >= 0) {
        if (like) like->gameObject()->SetActive(rated == 1);
        if (dislike) dislike->gameObject()->SetActive(rated == 0);
    } else {
        if (like) like->gameObject()->SetActive(true);
        if (dislike) dislike->gameObject()->SetActive(true);
    }
}

// ---------------------------------------------------------------- opening

Routine SuccessPanel::OpenAnimCo() {
    GameControl* gc = engine::Expected(GameControl::single);
    if (!gc) co_return;
    // Both flags go down before the first wait and come back at the very end, which blocks the
    // back key and Return during the whole opening.
    gc->state.escape = false;
    if (engine::Expected(GameCommon::single)) GameCommon::single->escape = false;

    if (nextbtn_) {
        Transform* nt = nextbtn_->transform();
        Vector3 p = nt->localPosition();
        // Moves Next aside to make room for the ad button. The check keeps a button that already
        // stands to the left from moving again at each opening; the branch without a video puts it
        // back to 0.
        if (p.x > -10) nt->SetLocalPosition({p.x - kNextBesideVideo, p.y, p.z});
        nextbtn_->SetActive(false);
    }
    if (adbtn) adbtn->SetActive(false);

    int per = CostTest::GetBoxRewardPer();
    int bonusNow = GameControl::bonus();
    // Taken once at the start: the count and fill shown now are the state before this solve, and
    // the bar then runs to the state after it.
    Bar bar = BarFor(bonusNow, per, GameControl::isGetBonus, hasReward);
    if (text) text->SetText(BarLabel(bar.startCount, per));
    if (slider) slider->SetFillAmount(bar.startFill);

    transform()->SetSiblingIndex(1000);
    if (engine::Expected(CoinPanel::single)) {
        // The coin panel gets the higher index, so it comes after this panel among its siblings.
        CoinPanel::single->transform()->SetSiblingIndex(1010);
        if (CoinPanel::single->button) CoinPanel::single->button->SetInteractable(false);
    }
    gameObject()->SetActive(true);

    // The answer spelled out in tiles, hidden until the panel has grown.
    if (wordPos && gc->settings.keybtnPref) {
        const std::vector<std::string> chars = ConfigSave::SplitChars(gc->state.answer);
        // Bounded by both the stated length and the characters really there, so a mismatch cannot
        // read past the end of `chars`.
        for (int i = 0; i < gc->state.leng && i < static_cast<int>(chars.size()); i++) {
            GameObject* tile = Instantiate(gc->settings.keybtnPref, wordPos);
            auto* letter = tile->GetComponent<Letter>();
            // The Letter may sit on a child of the tile instead; `true` includes inactive children
            // in the search.
            if (!letter) letter = tile->GetComponentInChildren<Letter>(true);
            if (letter) {
                letter->InitLetter(chars[static_cast<size_t>(i)]);
                letter->valuenum = i;
                letter->type = "";
                letter->SetTransform(85, 85, gc->state.leng, gc->state.phase, 9);
            }
            tile->transform()->SetSiblingIndex(1000);
            tile->transform()->SetLocalScale(Vector3::one());
            tile->SetActive(false);
        }
        Log::Infof("changdu ", gc->state.leng);
        // Fitting comes after the loop because it measures the tiles together.
        FitWord();
    }
    transform()->SetLocalScale(Vector3::zero());

    // Keeps the level screen's buttons from being pressed during the opening. The list of buttons
    // switched off here is what the later call with `true` restores.
    SetInteractableUnderController(false);
    co_await WaitForSeconds(0.3f);

    if (wordPos)
        for (int i = 0; i < wordPos->childCount(); i++) wordPos->GetChild(i)->gameObject()->SetActive(true);
    AudioManager::Play("levelclear");

    if (GameControl::isGetBonus && slider) {
        float target = bar.target;
        // Each frame closes a share of the gap, 5 times the frame time: from 0.2 towards 0.4 with
        // a 0.02 s frame, the first step adds 0.1 * 0.2 = 0.02. The clamp makes a frame of 0.2 s
        // or more land on the target instead of passing it. As the steps keep shrinking, the loop
        // stops within 0.01 and the exact value is set after it.
        while (std::fabs(slider->fillAmount() - target) >= 0.01f) {
            float fill = slider->fillAmount();
            fill += (target - fill) * Mathf::Clamp01(5.0f * Time::deltaTime());
            slider->SetFillAmount(fill);
            co_await NextFrame();
        }
        slider->SetFillAmount(target);
        if (text) text->SetText(BarLabel(bar.endCount, per));
    }

    int step = tutorial::Step();
    bool loaded = false;
    // During tutorial steps 0 to 3 on levels up to 2 no video is offered, even if one is ready.
    // Step 2 on level 3 does ask for one.
    if (step < 0 || step > 3 || level > 2) {
        loaded = RewardedVideoLoaded();
        Log::Infof("reward load : ", loaded ? "True" : "False");
    } else {
        Log::Infof("reward load : False (tutorial step ", step, ")");
    }
    auto* next = nextbtn_ ? nextbtn_->GetComponent<nextbtn>() : nullptr;
    if (loaded) {
        if (adbtn) adbtn->SetActive(true);
        // With a video, Next takes its red look beside the ad button; without one, it takes the
        // green look.
        if (next) next->State_x();
        if (nextbtn_) {
            nextbtn_->transform()->SetLocalScale(Vector3::zero());
            nextbtn_->SetActive(true);
            DOScale(nextbtn_->transform(), 1.0f, 0.3f);
        }
    } else {
        if (adbtn) adbtn->SetActive(false);
        if (next) next->State_normal();
        if (nextbtn_) {
            Transform* nt = nextbtn_->transform();
            Vector3 p = nt->localPosition();
            // Back to the middle, as there is no ad button to stand beside.
            nt->SetLocalPosition({0, p.y, p.z});
            nt->SetLocalScale(Vector3::zero());
            nextbtn_->SetActive(true);
            DOScale(nt, 1.0f, 0.3f);
        }
    }

    gc->ShowInterAd();

    // Waiting for the box here keeps the `escape` flags down until its time has passed. In this
    // branch the controller's buttons are not restored at once: AddCoin turns on the ad and Next
    // buttons, and OnDisable restores what is still listed.
    if (bar.opensBox && boxAnim) {
        co_await GetCoinBox();
    } else {
        SetInteractableUnderController(true);
    }
    gc->state.escape = true;
    if (engine::Expected(GameCommon::single)) GameCommon::single->escape = true;
}

// Shows the box and waits out its opening, 1.3 s in total. The payment is not made here but in
// AddCoin, on the box's opened event, which also turns the ad button back on.
Routine SuccessPanel::GetCoinBox() {
    // Next stays usable: it pays the box and goes on (the level controller's NextLevel).
    if (adbtn)
        if (auto* b = adbtn->GetComponent<Button>()) b->SetInteractable(false);
    co_await WaitForSeconds(0.1f);
    if (boxAnim) boxAnim->ShowBox();
    co_await WaitForSeconds(1.2f);
}

void SuccessPanel::FitWord() {
    FitWordIn(wordPos);
}

// Measures the box around the tiles, moves its centre to the origin and scales the parent. Five
// tiles 80 wide at x = 0 to 320 span -40 to 360: width 400, centre 160. They move to -160 to 160,
// and in a rect 300 wide with enough height the scale is 300 / 400 = 0.75. Tile scale is not taken
// into account.
void SuccessPanel::FitWordIn(Transform* wordPos) {
    // The tiles keep the answer row's arrangement (one or two rows by word); the whole word
    // is centred in wordPos's rect and shrunk until it fits there, below the written answer.
    auto* area = wordPos ? dynamic_cast<RectTransform*>(wordPos) : nullptr;
    if (!area || wordPos->childCount() == 0) return;
    // Starts inverted, so the first tile sets all four limits.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < wordPos->childCount(); i++) {
        Transform* tile = wordPos->GetChild(i);
        Vector3 p = tile->localPosition();
        Vector2 half{Letter::kSize / 2, Letter::kSize / 2};
        if (auto* rt = dynamic_cast<RectTransform*>(tile)) half = rt->sizeDelta() / 2;
        minX = std::min(minX, p.x - half.x);
        maxX = std::max(maxX, p.x + half.x);
        minY = std::min(minY, p.y - half.y);
        maxY = std::max(maxY, p.y + half.y);
    }
    Vector2 room = area->sizeDelta();
    float w = maxX - minX, h = maxY - minY;
    // The 1 in the list means a short word is centred but not enlarged. A zero width or height
    // counts as fitting, which avoids dividing by it.
    float s = std::min({1.0f, w > 0 ? room.x / w : 1.0f, h > 0 ? room.y / h : 1.0f});
    Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
    for (int i = 0; i < wordPos->childCount(); i++) {
        Transform* tile = wordPos->GetChild(i);
        Vector3 p = tile->localPosition();
        tile->SetLocalPosition({p.x - centre.x, p.y - centre.y, p.z});
    }
    wordPos->SetLocalScale({s, s, 1});
}

// Switching off records the buttons that were usable, so switching on leaves alone those that were
// already off for another reason. A second call with `false` finds the recorded ones off, skips
// them and keeps the list. The references are weak, since a button may be destroyed in between.
void SuccessPanel::SetInteractableUnderController(bool on) {
    if (on) {
        for (auto& ref : disabledButtons_)
            if (Button* b = ref.Get()) b->SetInteractable(true);
        disabledButtons_.clear();
        return;
    }
    GameControl* gc = engine::Expected(GameControl::single);
    if (!gc) return;
    for (Button* b : gc->gameObject()->GetComponentsInChildren<Button>(true)) {
        if (!b->interactable()) continue;
        b->SetInteractable(false);
        disabledButtons_.emplace_back(b);
    }
}

// ---------------------------------------------------------------- box and bar

void SuccessPanel::AddCoin() {
    // The box was owed since the solve; a Next pressed while it opened may have paid it.
    boxreward::PayOwed();
    // These two come back on even if PayOwed had nothing left to pay.
    for (GameObject* go : {adbtn, nextbtn_})
        if (go)
            if (auto* b = go->GetComponent<Button>()) b->SetInteractable(true);
}

// An earlier run is stopped first, so that two coroutines do not move the bar at once. The handle
// is kept for OnDisable.
void SuccessPanel::ClearSlider() {
    if (slider_) StopCoroutine(slider_);
    slider_ = StartCoroutine(SliderToZero());
}

// Eases out like the opening's fill, by a share of what is left, and so would approach 0 without
// reaching it. Below 0.02 it is set to 0, and the label goes back to an empty count such as 0/5.
Routine SuccessPanel::SliderToZero() {
    if (!slider) co_return;
    while (slider->fillAmount() >= 0.02f) {
        float fill = slider->fillAmount();
        fill += (0 - fill) * Mathf::Clamp01(5.0f * Time::deltaTime());
        slider->SetFillAmount(fill);
        co_await NextFrame();
    }
    slider->SetFillAmount(0);
    if (text) text->SetText(BarLabel(0, CostTest::GetBoxRewardPer()));
}

void SuccessPanel::RefreshCoin() {
    if (cointext) cointext->SetText(std::to_string(GameCommon::totalCoin()));
}

// ---------------------------------------------------------------- idle animations

Routine SuccessPanel::LamaAnim() {
    co_await WaitForSeconds(0.3f);
    constexpr float kTwoPi = 6.28318530718f;
    while (true) {
        // One cycle of squash and stretch as `t` goes from 0 to 1. At t = 0 the scale is 1 by 1,
        // at 0.25 it is 0.8 by 1.2, and at 0.5 it is 0.6 by 1.4, the extreme. Width and height
        // always add up to 2, so the figure grows taller as it narrows.
        x = 0.8f + 0.2f * std::cos(kTwoPi * t);
        for (GameObject* m : {lama1, lama2})
            if (m) m->transform()->SetLocalScale({x, 2 - x, 1});
        // The return to normal, from t = 0.5 on, runs at twice the pace of the squash.
        t += (t < 0.5f ? 0.8f : 1.6f) * Time::deltaTime();
        if (t >= 1) {
            t = 0;
            co_await WaitForSeconds(0.2f);
        } else {
            // Background motion: a step at the ambient rate is as smooth to the eye.
            co_await WaitForSeconds(1.0f / Time::kAmbientFrameRate);
        }
    }
}

// ---------------------------------------------------------------- rating and ads

void SuccessPanel::Like() {
    // Checked before reporting, so a tap on an already rated level sends no second report. The
    // rating itself is stored by the widget's Choose; without a widget the tap is reported but not
    // stored.
    if (GameData::HasRated(level) && GameData::GetRated(level) >= 0) {
        Log::Info("hasRate");
        return;
    }
    FlurryMsg::Report_LevelRate(1, level);
    if (auto* w = levelratetest ? levelratetest->GetComponent<LevelRateTest>() : nullptr) w->like();
}

// Mirrors Like, reporting 0 instead of 1.
void SuccessPanel::Dislike() {
    if (GameData::HasRated(level) && GameData::GetRated(level) >= 0) {
        Log::Info("hasRate");
        return;
    }
    FlurryMsg::Report_LevelRate(0, level);
    if (auto* w = levelratetest ? levelratetest->GetComponent<LevelRateTest>() : nullptr) w->dislike();
}

// Asks for the video under the same reason that Awake registered, which is how the outcome finds
// its way back to RewardPanelIn and ChangeBtn.
void SuccessPanel::OnAdClick() {
    rewardedvideo::UserChoseToWatchAd(reward_reason::kLevelComplete);
    FlurryMsg::OnRewardedAdPlayed(1);
    FlurryMsg::OnVideoAdsOpen(1);
}

void SuccessPanel::RewardPanelIn() {
    if (engine::Expected(CoinPanel::single)) CoinPanel::single->AddCoin_New(15, true);
}

// Gives the ad button its used look and makes it unclickable. A missing button is logged here
// rather than letting the exception travel into the ad code that called back.
void SuccessPanel::ChangeBtn() {
    try {
        if (!adbtn) throw std::runtime_error("no ad button");
        if (auto* img = adbtn->GetComponent<Image>(); img && adbtn_x) img->SetSprite(adbtn_x);
        if (auto* b = adbtn->GetComponent<Button>()) b->SetInteractable(false);
        // The button's running tweens are ended before its first child is put back to normal size.
        DOKill(adbtn->transform());
        if (adbtn->transform()->childCount() > 0)
            adbtn->transform()->GetChild(0)->SetLocalScale(Vector3::one());
    } catch (const std::exception& e) {
        Log::Errorf("ChangeBtn : ", e.what());
    }
}

// ---------------------------------------------------------------- next button

void nextbtn::OnClick() {
    GameControl* gc = engine::Expected(GameControl::single);
    if (!gc) return;
    if (GameData::playingLevel() < GameData::level())
        Log::Info("----> Package");
    else
        Log::Info("----> Next");
    // Next has an effect only once the answer row is marked complete. The package check above
    // changes just the log line.
    if (engine::Expected(ValueParent::single) && ValueParent::single->iscompleted) gc->NextLevel();
}

// The two looks are separate objects, so each state switches one on and the other off.
void nextbtn::State_x() {
    if (BtnNext_Red) BtnNext_Red->SetActive(true);
    if (BtnNext_Green) BtnNext_Green->SetActive(false);
}

void nextbtn::State_normal() {
    if (BtnNext_Red) BtnNext_Red->SetActive(false);
    if (BtnNext_Green) BtnNext_Green->SetActive(true);
}

// ---------------------------------------------------------------- rating widget

void LevelRateTest::Init(int lv, const std::string& language) {
    level = lv;
    lang = language;
    bool rated = GameData::HasRated(level) && GameData::GetRated(level) >= 0;
    // The order must stay fixed, because homeX_ is matched to these images by index.
    Image* imgs[4] = {likeimg, dislikeimg, likeimg2, dislikeimg2};
    // A choice on an earlier level moved a thumb to the middle; put them back first.
    bool first = homeX_.empty();
    for (int i = 0; i < 4; i++) {
        Image* img = imgs[i];
        // Positions are recorded on the first call, before a choice has moved a thumb. A missing
        // image still adds a 0, so the later indexes keep matching.
        if (first) homeX_.push_back(img ? img->transform()->localPosition().x : 0.0f);
        if (!img) continue;
        // A slide or shrink left over from the last choice would otherwise go on and overwrite the
        // position and scale set below.
        DOKill(img->transform());
        Vector3 p = img->transform()->localPosition();
        img->transform()->SetLocalPosition({homeX_[static_cast<size_t>(i)], p.y, p.z});
        img->transform()->SetLocalScale(Vector3::one());
        img->gameObject()->SetActive(true);
    }
    // A level rated before shows the coloured thumbs with the thanks; an unrated one shows the
    // white thumbs with the question.
    if (rated) {
        if (likeimg && like_normal) likeimg->SetSprite(like_normal);
        if (dislikeimg && dislike_normal) dislikeimg->SetSprite(dislike_normal);
        if (likeimg2 && like_normal2) likeimg2->SetSprite(like_normal2);
        if (dislikeimg2 && dislike_normal2) dislikeimg2->SetSprite(dislike_normal2);
        if (text) text->SetText(GameControl::Localized("FeedbackText", "Thanks for your feedback!"));
    } else {
        if (likeimg && like_white) likeimg->SetSprite(like_white);
        if (dislikeimg && dislike_white) dislikeimg->SetSprite(dislike_white);
        if (likeimg2 && like_white2) likeimg2->SetSprite(like_white2);
        if (dislikeimg2 && dislike_white2) dislikeimg2->SetSprite(dislike_white2);
        if (text) text->SetText(GameControl::Localized("LevelRateText", "Did you like this level?"));
    }
}

void LevelRateTest::like() {
    Choose(true);
}
void LevelRateTest::dislike() {
    Choose(false);
}

// Takes one rating per level: a stored rating of 0 or more ends the call before anything changes.
// Otherwise the choice is saved, the chosen pair gets its coloured sprites and slides to x = 0,
// and the other pair shrinks away. Init reverses these moves for the next level.
void LevelRateTest::Choose(bool liked) {
    if (GameData::HasRated(level) && GameData::GetRated(level) >= 0) {
        Log::Infof("### Has rated!!! ", lang, " ", level);
        return;
    }
    if (text) text->SetText(GameControl::Localized("FeedbackText", "Thanks for your feedback!"));
    Image* chosen = liked ? likeimg : dislikeimg;
    Image* chosen2 = liked ? likeimg2 : dislikeimg2;
    Image* other = liked ? dislikeimg : likeimg;
    Image* other2 = liked ? dislikeimg2 : likeimg2;
    if (chosen) chosen->SetSprite(liked ? like_normal : dislike_normal);
    if (chosen2) chosen2->SetSprite(liked ? like_normal2 : dislike_normal2);
    // Stored before the animations start, so a quick second tap already meets the check at the
    // top.
    GameData::SetRated(level, liked ? 1 : 0);
    for (Image* img : {other, other2})
        if (img) DOScale(img->transform(), 0.0f, 0.2f);
    for (Image* img : {chosen, chosen2})
        if (img) DOLocalMoveX(img->transform(), 0.0f, 0.3f);
}

}  // namespace emblemix
