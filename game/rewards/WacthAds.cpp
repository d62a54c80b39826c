/*
 * Connects the game's video buttons to whatever plays the ads, and runs the animated free-coins
 * button of the level screen. Buttons ask the seam whether a video is loaded and send their
 * requests through it by placement number; the installed query and handler supply the answers.
 * Results come back through the finished, dismissed and ready callbacks, which find the receiving
 * panel through its single slot and so depend on what the current scene holds. The WacthAds
 * behaviour keeps a has-video flag, refreshed by AdBtnState, and its Update picks the matching
 * picture set from it.
 */
#include "engine/core/RunState.h"
#include "game/rewards/WacthAds.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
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
#include "game/analytics/FlurryMsg.h"
#include "game/boot/GameData.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/OneTimeBonus.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/panels/NoConnect.h"
#include "game/audio/AudioManager.h"
#include "game/ui/LevelHooks.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

// ------------------------------------------------------------------ video seam

namespace rewardedvideo {

namespace {

// Returns a reference to the stored function, so SetLoadedQuery replaces it in place and later
// calls see the new one.
std::function<bool()>& LoadedQuery() {
    static constexpr engine::RunValue<std::function<bool()>> query{};
    return query.value();
}

std::function<void(int)>& RequestHandler() {
    static constexpr engine::RunValue<std::function<void(int)>> request{};
    return request.value();
}

// A reward or callback handler that throws must not take the frame down with it.
template <typename F>
void Guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Errorf(what, " failed: ", e.what());
    } catch (...) {
        Log::Errorf(what, " failed");
    }
}

}  // namespace

bool IsRewardedVideoLoaded() {
    auto& q = LoadedQuery();
    // Calling an empty std::function throws, so the unset case is answered here with false.
    return q ? q() : false;
}

bool VideosAvailable() {
    // Tests only whether a query is installed and does not call it. An installed query that
    // answers false means available but not loaded, which the shop shows as a turning loader.
    return static_cast<bool>(LoadedQuery());
}

void SetLoadedQuery(std::function<bool()> query) {
    LoadedQuery() = std::move(query);
}

void SetRequestHandler(std::function<void(int placement)> request) {
    RequestHandler() = std::move(request);
}

void UserChoseToWatchAd(int placement) {
    // Checked again here even though buttons check for themselves, so the handler is not asked for
    // a video that is not loaded.
    if (!IsRewardedVideoLoaded()) {
        Log::Infof("UserChoseToWatchAd ", placement, ": no video loaded");
        return;
    }
    Log::Infof("UserChoseToWatchAd ", placement);
    if (auto& request = RequestHandler()) request(placement);
}

void OnRewardedVideoFinished(int placement) {
    // A reward needs its receiver in the current scene. If that is missing, an error is logged and
    // nothing is paid or kept for later.
    Guarded("rewarded video reward", [placement] {
        switch (placement) {
            case kLevelScreen:
                if (WacthAds::single)
                    WacthAds::single->GetAdreward();
                else
                    Log::Error("GetAdreward: no video button in this scene");
                break;
            case kShop:
                if (ShoppingPanel::single)
                    ShoppingPanel::single->RewardPanelIn();
                else
                    Log::Error("RewardPanelIn: no shop in this scene");
                break;
            case kOneTimeBonus:
                if (OneTimeBonus::single)
                    OneTimeBonus::single->GetBonusB();
                else
                    Log::Error("GetBonusB: no gift panel in this scene");
                break;
            // Placements without a case, such as the ticket's reason 4, pay nothing here and only
            // leave a warning.
            default:
                Log::Warningf("rewarded video ", placement, " finished: not a free-coins placement");
        }
    });
}

void OnRewardedVideoDismissed(int placement) {
    Guarded("rewarded video dismissal", [placement] {
        switch (placement) {
            case kLevelScreen:
                // The level button asks the seam again and may stay ready if another video is
                // loaded, whereas the shop below is put into its waiting look regardless.
                if (engine::Optional(WacthAds::single)) WacthAds::single->AdBtnState();
                break;
            case kShop:
                if (engine::Optional(ShoppingPanel::single)) ShoppingPanel::single->ButtonUnact();
                break;
            case kOneTimeBonus:
                if (engine::Optional(OneTimeBonus::single)) OneTimeBonus::single->ChangeBtn();
                break;
            default:
                break;
        }
    });
}

void OnRewardedVideoReady() {
    Guarded("rewarded video ready", [] {
        if (engine::Optional(WacthAds::single)) WacthAds::single->AdBtnState();
        // Also a shop opened while the video was still loading: it becomes usable in place.
        if (engine::Optional(ShoppingPanel::single)) ShoppingPanel::single->ButtonAct();
    });
}

}  // namespace rewardedvideo

// ------------------------------------------------------------------ level-screen button


namespace {

// Two small television frames per look: the ready one glows and its play mark blinks, the
// waiting one is dim with a turning dot.
std::shared_ptr<Sprite> TvFrame(bool ready, int frame) {
    // Builds names such as UI/tv_ready_0 and UI/tv_wait_1.
    std::string name = std::string("UI/tv_") + (ready ? "ready_" : "wait_") + std::to_string(frame);
    return Resources::Load<Sprite>(name);
}

}  // namespace

WacthAds* WacthAds::Create(Transform* parent, Vector2 at, Vector2 size) {
    auto* go = GameObject::CreateUI("adbtn", parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    // Kept inactive while it is put together, so that Awake, OnEnable and Update first run at the
    // SetActive(true) below, with pictures and handler in place.
    go->SetActive(false);
    auto* img = go->AddComponent<Image>();
    img->SetRaycastTarget(true);
    img->SetPreserveAspect(true);
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(img);

    auto* labelGo = GameObject::CreateUI("Label", go->transform());
    auto* lrt = static_cast<RectTransform*>(labelGo->transform());
    // Puts the label under the picture: for a height of 100 its centre lies 62 below the middle,
    // 12 past the lower edge.
    lrt->SetAnchoredPosition({0, -size.y * 0.62f});
    lrt->SetSizeDelta({size.x + 40, 44});
    auto* label = labelGo->AddComponent<Text>();
    label->SetText("FREE");
    label->SetFontSize(30);
    scenekit::ShrinkToFit(label);
    label->SetFontStyle(Text::FontStyle::Bold);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::white());
    label->SetRaycastTarget(false);
    auto* outline = labelGo->AddComponent<Outline>();
    outline->SetEffectColor(Color{0.35f, 0.15f, 0.0f, 0.6f});
    outline->SetEffectDistance({3, -3});

    auto* tv = go->AddComponent<WacthAds>();
    tv->tvimg = img;
    for (int i = 0; i < 2; i++) {
        tv->hasAd_sprite.push_back(TvFrame(true, i));
        tv->noAd_sprite.push_back(TvFrame(false, i));
    }
    // Matches the has-video flag, which starts as false.
    img->SetSprite(tv->noAd_sprite.front());
    WeakRef<WacthAds> self(tv);
    button->onClick.Add([self] {
        if (WacthAds* w = self.Get()) w->OnClick();
    });
    go->SetActive(true);
    return tv;
}

void WacthAds::Awake() {
    // A newer button takes over the slot, so video callbacks go to the button created last.
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
}

void WacthAds::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

void WacthAds::OnEnable() {
    // Pops up from nothing to full size in 0.3 seconds each time it is enabled.
    transform()->SetLocalScale({0, 0, 0});
    DOScale(transform(), 1.0f, 0.3f);
    AdBtnState();
}

void WacthAds::Update() {
    // Chosen anew on each update, so a change of the flag shows at the next picture turn without
    // restarting the animation.
    const auto& frames = hasAd() ? hasAd_sprite : noAd_sprite;
    t += Time::deltaTime();
    // The flip-book keeps its own time: a window that sleeps while nothing else moves wakes
    // for its next picture, and after a long sleep it turns one picture, not a burst of them.
    if (t <= kFrameTime) {
        // Asks to be woken when the rest of the frame time is over; a single picture never changes
        // and needs no wake-up.
        if (frames.size() > 1) Runtime::Current().RequestBackgroundFrameWithin(kFrameTime - t);
        return;
    }
    // Keeps the remainder so the pace stays even: 0.13 seconds leaves 0.03 for the next picture.
    // After 0.35 seconds the remaining 0.25 would still cover whole pictures, so it is dropped to
    // 0.
    t -= kFrameTime;
    if (t >= kFrameTime) t = 0;
    if (frames.size() > 1) Runtime::Current().RequestBackgroundFrameWithin(kFrameTime - t);
    if (frames.empty()) return;
    int n = static_cast<int>(frames.size());
    // Wraps index into the current list, including a negative value or one left over from a longer
    // list; with two pictures it alternates between 0 and 1.
    if (tvimg) tvimg->SetSprite(frames[((index % n) + n) % n]);
    index = (index + 1) % n;
}

void WacthAds::AdBtnState() {
    // At levels 1 and 2 the flag is left as it was, so a new button keeps its waiting look there
    // even if a video is loaded.
    if (GameData::level() < kFirstLevel) return;
    SetHasAd(rewardedvideo::IsRewardedVideoLoaded());
}

void WacthAds::OnClick() {
    // The tests come before the click sound, so a refused tap makes no click here. Readiness is
    // asked of the seam and not of hasAd, which is only as fresh as the last AdBtnState.
    if (levelhooks::AnswerComplete()) return;
    if (!NoConnect::Check()) return;
    if (!rewardedvideo::IsRewardedVideoLoaded()) return;
    AudioManager::Click();
    rewardedvideo::UserChoseToWatchAd(rewardedvideo::kLevelScreen);
    FlurryMsg::OnRewardedAdPlayed(rewardedvideo::kLevelScreen);
    FlurryMsg::OnVideoAdsOpen(rewardedvideo::kLevelScreen);
}

void WacthAds::GetAdreward() {
    // The coin panel does the paying, so without one the reward is logged as unpaid and the
    // balance stays unchanged.
    if (!CoinPanel::single) {
        Log::Error("GetAdreward: no coin panel, nothing paid");
        return;
    }
    CoinPanel::single->AddCoin_New(kReward, true);
}

}  // namespace emblemix
