/*
 * Offers a prize wheel that can be spun again after a waiting time, together with the button that
 * opens it. A tap on the ready button opens the pop-up, ChouJiang draws the prize, Turn brings the
 * disc to that segment, and Finish pays it and stores when the next spin is due. That stored time,
 * under lunpan::kNextKey, links the two classes: the wheel has it written, and the button counts
 * down to it and becomes ready again. Inside the wheel, `doing` blocks closing and `chouing`
 * blocks another spin until the pop-up has been hidden.
 */
#include "game/rewards/Lunpan.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/FlurryMsg.h"
#include "game/profile/DateTimeConvert.h"
#include "game/profile/GameCommon.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/RewardLayouts.h"
#include "game/ui/Palette.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


namespace {
constexpr const char* kDateFormat = "MM/dd/yyyy HH:mm:ss";
constexpr float kOpenTime = 0.25f;
constexpr float kSmall = 0.15f;

// Where the button sits in the content's parent: the pop-up grows from it and shrinks back.
Vector3 ButtonPlace(Transform* content, Transform* button) {
    // Without a button or a parent the result is zero, so the pop-up simply grows and shrinks in
    // place at its parent's origin.
    if (!button || !content->parent()) return {};
    Vector3 world = button->position();
    Vector2 local = content->parent()->InverseTransformPoint(Vector2{world.x, world.y});
    return {local.x, local.y, 0};
}
}  // namespace

// ---------------------------------------------------------------- the wheel

std::vector<float> lunpan::LightTimes() {
    // Lists the moments when the lights change, with a gap that depends on the whole second
    // reached: about 0.26 s during second 0, 0.21 s during seconds 1 and 2, 0.36 s during second
    // 4. The limit is tested before the step is added, so the last entry lies beyond kTurnTime.
    std::vector<float> out;
    float t = 0, d = 0;
    while (t <= kTurnTime) {
        t += d;
        out.push_back(t);
        d = std::pow(std::floor(t) - 1.5f, 2.0f) / 40.0f + 0.2f;
    }
    return out;
}

lunpan* lunpan::Create(Transform* parent, Transform* button) {
    layout::Built ui(parent);
    ui.Add(rewardlayout::Rewards().wheel);
    GameObject* root = ui["lunpan"];
    auto* w = root->AddComponent<lunpan>();
    w->main = ui.At("lunpan/main");
    w->group = ui["lunpan/main"]->AddComponent<CanvasGroup>();
    w->zhuanpan = ui.At("lunpan/main/disc");
    w->dengimg = ui.Get<Image>("lunpan/main/lights");
    w->dengs = {Resources::Load<Sprite>("UI/wheel_lights_0"), Resources::Load<Sprite>("UI/wheel_lights_1")};
    for (int k = 0; k < 6; k++) {
        w->text[k] = ui.Get<Text>("lunpan/main/disc/t" + std::to_string(k));
        // Each label reads outward along its segment (segment k lies 60 k degrees clockwise).
        if (w->text[k]) w->text[k]->transform()->SetLocalEulerAngles({0, 0, -60.0f * k});
    }
    w->btntrans = button;
    w->prize = ui.Get<Text>("lunpan/main/prize");
    WeakRef<lunpan> self(w);
    ui.Get<Button>("lunpan/main/spin")->onClick.Add([self] {
        if (lunpan* l = self.Get()) l->ChouJiang();
    });
    ui.Get<Button>("lunpan/main/Close")->onClick.Add([self] {
        if (lunpan* l = self.Get()) l->Close();
    });
    ui.Get<Button>("lunpan/mask")->onClick.Add([self] {
        if (lunpan* l = self.Get()) l->Close();
    });
    // Being active lets Awake run, which registers the wheel and hides it again, so the fields are
    // wired before this point and the wheel stays out of sight until Open.
    root->SetActive(true);
    return w;
}

void lunpan::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    // The back key closes the open wheel (and does nothing while it turns) rather than
    // asking to quit behind it.
    PanelManager::AddBackKeyTaker(this, [this] {
        if (!gameObject()->activeSelf()) return false;
        Close();
        return true;
    });
    gameObject()->SetActive(false);
}

void lunpan::OnDestroy() {
    // The back-key handler captured a plain `this`, so it has to be removed before the object goes
    // away.
    PanelManager::RemoveBackKeyTaker(this);
    ReleaseSingleton(single, this);
}

// Undoes what the last spin left behind: the turned disc, the highlighted and scaled label, and
// the visible prize text.
void lunpan::OnEnable() {
    if (zhuanpan) zhuanpan->SetLocalEulerAngles({0, 0, 0});
    for (int k = 0; k < 6; k++) {
        if (!text[k]) continue;
        text[k]->SetText("x" + std::to_string(kCoins[k]));
        text[k]->SetColor(palette::Of(palette::Role::OnColour));
        text[k]->transform()->SetLocalScale({1, 1, 1});
    }
    if (prize) prize->gameObject()->SetActive(false);
}

// The only place that clears `chouing`, which limits the wheel to one spin per opening. The spin
// button therefore stays dead even while the pop-up fades out after a prize.
void lunpan::OnDisable() {
    doing = false;
    chouing = false;
}

// Activation comes first so that OnEnable has reset the wheel before it is seen. Position, scale
// and alpha are then set explicitly because Close leaves them at their shrunken, transparent
// values.
void lunpan::Open() {
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    if (!main) return;
    Vector3 from = ButtonPlace(main, btntrans);
    main->SetLocalPosition(from);
    main->SetLocalScale({kSmall, kSmall, 1});
    if (group) {
        group->SetAlpha(0);
        DOFade(group, 1, kOpenTime)->SetEase(Ease::OutCubic);
    }
    DOLocalMove(main, {0, 0, 0}, kOpenTime)->SetEase(Ease::OutQuad);
    DOScale(main, 1.0f, kOpenTime)->SetEase(Ease::OutQuad);
}

// Refused from the start of a spin until the prize has been shown, because `doing` is set all that
// time. This covers the close button, the mask and the back key alike.
void lunpan::Close() {
    if (doing || !gameObject()->activeSelf()) return;
    AudioManager::Click();
    WeakRef<GameObject> self(gameObject());
    auto hide = [self] {
        if (GameObject* go = self.Get()) go->SetActive(false);
    };
    if (!main) {
        hide();
        return;
    }
    Vector3 to = ButtonPlace(main, btntrans);
    DOLocalMove(main, to, kOpenTime)->SetEase(Ease::InQuad);
    DOScale(main, kSmall, kOpenTime)->SetEase(Ease::InQuad);
    // The object is hidden only when the shrinking is over; without a group to fade, a timer of
    // the same length does it.
    if (group)
        DOFade(group, 0, kOpenTime)->SetEase(Ease::InCubic)->OnComplete(hide);
    else
        DOVirtual::DelayedCall(kOpenTime, hide);
}

// The waiting time is not checked here: choujiangbtn opens the wheel only while it is active, and
// that is what keeps a spin from starting early.
void lunpan::ChouJiang() {
    if (doing || chouing || !zhuanpan) return;
    AudioManager::Click();
    // The prize is settled before the disc moves, and the turn only displays it. Nothing is paid
    // until Finish, so quitting during the turn leaves the spin unused.
    int a = Choose(Random::Range(0.0f, 100.0f), kWeights);
    doing = true;
    chouing = true;
    WeakRef<lunpan> self(this);
    Turn(this, zhuanpan, dengimg, dengs, a, [self, a] {
        if (lunpan* l = self.Get()) l->Finish(a);
    });
}

// Works only on what it is given, so any Behaviour can own a turn. Once the owner is destroyed the
// callbacks do nothing, and `done` is not called.
void lunpan::Turn(Behaviour* owner, Transform* disc, Image* lights, const std::array<std::shared_ptr<Sprite>, 2>& sprites,
                  int a, std::function<void()> done) {
    WeakRef<Behaviour> alive(owner);
    WeakRef<Transform> wheel(disc);
    // The lights blink slower as the disc slows.
    auto step = std::make_shared<int>(0);
    WeakRef<Image> ring(lights);
    for (float t : LightTimes()) {
        DOVirtual::DelayedCall(t, [alive, ring, sprites, step] {
            Image* img = ring.Get();
            if (!alive.Get() || !img) return;
            // One counter is shared by all the timers, so the two sprites alternate: the first
            // timer shows sprite 1, the second sprite 0.
            ++*step;
            img->SetSprite(sprites[static_cast<size_t>(*step % 2)]);
        });
    }
    float from = disc->localEulerAngles().z;
    // A tick each time a segment passes the pointer, one at most a frame.
    auto segment = std::make_shared<int>(static_cast<int>(std::floor(from / 60.0f)));
    // A smooth ease-out: fast at once, slowing steadily to a soft stop on the segment.
    DOVirtual::Float(from, EndAngle(from, a), kTurnTime,
                     [alive, wheel, segment](float v) {
                         Transform* d = wheel.Get();
                         if (!d || !alive.Get()) return;
                         d->SetLocalEulerAngles({0, 0, v});
                         // Rounding down numbers the segments correctly on both sides of zero: 59
                         // to 61 degrees goes from 0 to 1, and 10 to -10 goes from 0 to -1, where
                         // a bare cast would give 0 twice and miss the tick.
                         int now = static_cast<int>(std::floor(v / 60.0f));
                         if (now != *segment) AudioManager::Play("wheeltick");
                         *segment = now;
                     })
        ->SetEase(Ease::OutQuart)
        ->OnComplete([alive, done = std::move(done)] {
            if (!alive.Get()) return;
            AudioManager::Play("wheelstop");
            if (done) done();
        });
}

void lunpan::Finish(int a) {
    {
        // The prize, the cooldown and the spin count are one write: a kill pays the spin and
        // starts its wait, or does neither and the spin is still free.
        PrefsTransaction write;
        // The coins fly from the disc when a counter exists; otherwise the balance is credited
        // directly, so the prize does not depend on the animation.
        if (CoinPanel::single) {
            CoinPanel::single->AddCoin_Old(kCoins[a], zhuanpan);
        } else {
            Log::Error("lunpan: no coin panel, the prize is paid without its show");
            GameCommon::AddCoin(kCoins[a]);
        }
        choujiangbtn::Init();
        FlurryMsg::Report_lunpan();
    }
    // Init only stored the time; this puts the button on screen into its waiting state.
    if (choujiangbtn::single) choujiangbtn::single->SetActive(false);
    ShowPrize(a);
    // The wheel stays while its prize shows and the coins fly; then it closes by itself.
    WeakRef<lunpan> self(this);
    DOVirtual::DelayedCall(kPrizeTime, [self] {
        lunpan* l = self.Get();
        if (!l) return;
        // Must be cleared before Close, which returns at once while it is set.
        l->doing = false;
        l->Close();
    });
}

void lunpan::ShowPrize(int a) {
    if (a < 0 || a >= static_cast<int>(text.size())) return;
    // The won segment lights up and pulses; "+15" pops in over the wheel.
    if (Text* won = text[static_cast<size_t>(a)]) {
        won->SetColor(palette::Of(palette::Role::Highlight));
        // Four yoyo loops go up, down, up and down, so after one second the label is back at its
        // normal size.
        DOScale(won->transform(), 1.35f, 0.25f)->SetEase(Ease::OutBack)->SetLoops(4, LoopType::Yoyo);
    }
    if (!prize) return;
    prize->SetText("+" + std::to_string(kCoins[static_cast<size_t>(a)]));
    prize->gameObject()->SetActive(true);
    prize->transform()->SetLocalScale({0, 0, 1});
    DOScale(prize->transform(), 1.0f, 0.35f)->SetEase(Ease::OutBack);
}

// ---------------------------------------------------------------- the button

double choujiangbtn::CooldownSeconds() {
    return GameDataStore::TestMode ? 60.0 : 4 * 3600.0;
}

// Starts the wait from now. The current time goes through the stored text format and back, which
// drops fractions of a second, so a spin at 10:00:00.7 is due again at 14:00:00 with the four-hour
// wait.
void choujiangbtn::Init() {
    DateTime now = DateTimeConvert::ConvertToDateTime(Clock::Now().ToString(kDateFormat));
    DateTime next = now.AddSeconds(CooldownSeconds());
    MPrefs::SetString(lunpan::kNextKey, next.ToString(kDateFormat));
}

DateTime choujiangbtn::NextSpin() {
    DateTime stored = DateTimeConvert::ConvertToDateTime(MPrefs::GetString(lunpan::kNextKey));
    return DateTimeConvert::StoredForWait(lunpan::kNextKey, stored, Clock::Now(), CooldownSeconds());
}

// Rounds up, so the text does not reach zero while time is left: 0.4 s gives 0:00:01 and 3725 s
// gives 1:02:05. The tiny subtraction stops a floating-point excess from adding a whole second,
// and negative times show as 0:00:00.
std::string choujiangbtn::Countdown(double seconds) {
    long s = static_cast<long>(std::ceil(seconds - 1e-6));
    if (s < 0) s = 0;
    char out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return out;
}

void choujiangbtn::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
}

void choujiangbtn::OnDestroy() {
    ReleaseSingleton(single, this);
}

void choujiangbtn::Start() {
    Show();
}

void choujiangbtn::Show() {
    // A spin still waiting from an earlier visit keeps the button waiting.
    bool waiting = MPrefs::HasKey(lunpan::kNextKey) && NextSpin() > Clock::Now();
    // Requiring the key first means a player who has never spun is not kept waiting.
    SetActive(!waiting);
}

// Sets whether a spin is ready, which is not the same as the object being active. Below
// kFirstLevel the whole button is hidden whatever `value` says, and `active` keeps its earlier
// value.
void choujiangbtn::SetActive(bool value) {
    if (GameDataStore::level() < kFirstLevel) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    active = value;
    Refresh();
}

void choujiangbtn::Refresh() {
    if (btnimg && normal && grey) btnimg->SetSprite(active ? normal : grey);
    // Waiting also greys the button, whichever sprite it has.
    if (btnimg) btnimg->SetColor(active ? Color::white() : Color{0.6f, 0.6f, 0.65f, 1});
    // The countdown's parent is switched rather than the text alone, so whatever surrounds the
    // text disappears with it when a spin is ready.
    if (jishi && jishi->transform()->parent()) jishi->transform()->parent()->gameObject()->SetActive(!active);
}

void choujiangbtn::Update() {
    if (active || GameDataStore::level() < kFirstLevel) return;
    double remaining = NextSpin().SecondsSince(Clock::Now());
    if (remaining <= 0) {
        // This makes `active` true, so the early return above applies from the next frame and the
        // shake plays once per wait.
        SetActive(true);
        DOShakeRotation(transform(), 1.0f, 15.0f, 6);
        return;
    }
    if (jishi) jishi->SetText(Countdown(remaining));
}

void choujiangbtn::OnPointerClick() {
    if (!active) return;
    AudioManager::Click();
    if (lunpan::single) lunpan::single->Open();
}

}  // namespace emblemix
