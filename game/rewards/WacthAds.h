#pragma once
// The level screen's free-coins video button, and the rewarded-video seam every video button
// of this game goes through. The ad rules (game/ads) answer it and play the videos; until
// they do (ads off, or a network that never fills) no video is ever loaded and the video
// buttons are not offered.
#include "engine/core/RunState.h"
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace emblemix {

namespace rewardedvideo {

// The placements (reward reasons) these buttons request.
inline constexpr int kLevelScreen = 2;
inline constexpr int kShop = 3;
inline constexpr int kOneTimeBonus = 8;

// Whether a rewarded video is ready to play. False until the ads answer through
// SetLoadedQuery.
bool IsRewardedVideoLoaded();
// Whether videos can load at all: an ad placement answers (none when ads are off or the
// network never fills). Without it a video button is hidden or says why it cannot be used.
bool VideosAvailable();
// Lets the ad placement (or a test) answer IsRewardedVideoLoaded; an empty function
// restores the "never loaded" answer.
void SetLoadedQuery(std::function<bool()> query);
// Lets the ad placement play the videos the buttons ask for; empty: requests are only logged.
void SetRequestHandler(std::function<void(int placement)> request);
// A button asks for a video of `placement`. Without a loaded video nothing happens.
void UserChoseToWatchAd(int placement);

// --- what the ad placement calls back ---
// The video of `placement` was watched to the end: pays that placement's reward.
void OnRewardedVideoFinished(int placement);
// The video of `placement` was closed: its button goes back to waiting.
void OnRewardedVideoDismissed(int placement);
// A new video is ready: waiting buttons become usable.
void OnRewardedVideoReady();

}  // namespace rewardedvideo

class WacthAds : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<WacthAds> single{};

    // Coins a watched video pays.
    static constexpr int kReward = 15;
    // Seconds per animation frame.
    static constexpr float kFrameTime = 0.1f;
    // Below this current level the button keeps its look.
    static constexpr int kFirstLevel = 3;

    engine::Image* tvimg = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> hasAd_sprite;
    std::vector<std::shared_ptr<engine::Sprite>> noAd_sprite;
    int index = 0;
    float t = 0;

    // Builds the button (picture, "FREE" label, button wiring) under `parent`, centred at
    // `at` with `size` design units. Returns its behaviour; the object is active.
    static WacthAds* Create(engine::Transform* parent, engine::Vector2 at, engine::Vector2 size);

    bool hasAd() const { return ha; }
    void SetHasAd(bool value) { ha = value; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Tap: ignored while the answer is complete or no video is ready; else requests video 2.
    void OnClick();
    // Refreshes hasAd from the video seam (from level 3 on).
    void AdBtnState();
    // Video 2 finished: 15 coins burst from the screen centre.
    void GetAdreward();

private:
    bool ha = false;
};

}  // namespace emblemix
