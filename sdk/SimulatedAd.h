#pragma once
// What the simulated network puts on screen. Our own art, clearly marked as an
// advertisement: a card about one of the game's features.
//
// SimulatedAd: the full-screen placeholder of an interstitial or rewarded video. It counts
// the ad's seconds down in real time; then its close button ("Close") ends it with the ad
// run to its end. A rewarded video can be closed (button or back key) before that, which
// ends it unfinished, so it pays nothing. An interstitial's close button comes with the end
// of the countdown. While it shows, the game does not have the focus.
//
// SimulatedBanner: the banner strip along the bottom (or top) of the window.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/AdNetwork.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

// The words the placeholders show are English; the game hands over its translation (the
// English text in, the player's language out; "{0}" stands for a number). Per run.
using AdTextTranslator = std::function<std::string(const std::string& english)>;
void SetAdTextTranslator(AdTextTranslator translate);
// `english` in the player's language (itself without a translator).
std::string AdText(const std::string& english);

class SimulatedAd : public engine::Behaviour {
public:
    // Draws over everything, the banner included.
    static constexpr int kSortingOrder = 30000;

    using Closed = std::function<void(bool completed)>;
    // Builds the placeholder (active, persistent) and takes the focus from the game.
    static SimulatedAd* Create(AdFormat format, float seconds, Closed closed);

    AdFormat format() const { return format_; }
    float secondsLeft() const { return left_; }
    bool completed() const { return completed_; }

    // The close button; the back key does the same while the button could be tapped.
    void Close();
    void OnBack();

    void Update() override;
    void LateUpdate() override;

private:
    static constexpr float kCardHeight = 1120;
    // Design units kept free above and below the card (the top row, the footer).
    static constexpr float kEdgeRoom = 190;
    void Refresh();

    AdFormat format_ = AdFormat::Rewarded;
    float left_ = 0;
    bool completed_ = false;
    bool closed_ = false;
    Closed onClosed_;
    engine::GameObject* close_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Text* footer_ = nullptr;
    engine::GameObject* card_ = nullptr;
};

class SimulatedBanner : public engine::Behaviour {
public:
    static constexpr int kSortingOrder = 29000;
    static SimulatedBanner* Create();

    // Height in window pixels; position 1 = top, 2 = bottom.
    void Place(int heightPx, int position);
    void LateUpdate() override;

private:
    engine::GameObject* strip_ = nullptr;
    int heightPx_ = 0;
    int position_ = 2;
};

}  // namespace sdk
