/*
 * Grows a pop-up in, shrinks it away and works out where it rests. Open and Close each kill the
 * other's tween before starting their own, so the two do not pull at the same scale. Place hands
 * the home position, card size, parent size and banner height to FitFor and records the window
 * version and banner it used; Update compares these to know when to place the panel again.
 */
#include "game/panels/Panel.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelManager.h"
#include "game/ui/ScreenFit.h"

using namespace engine;

namespace emblemix {

bool Panel::IsOpening() const {
    return TweenPlaying(largenTween);
}
bool Panel::IsClosing() const {
    return TweenPlaying(minifyTween);
}

Panel::Fit Panel::FitFor(Vector2 home, Vector2 size, Vector2 room, float bannerUnits) {
    // Room left between the card and the window's top edge or the strip.
    constexpr float kMargin = 24;
    float top = room.y / 2 - kMargin;
    float bottom = -room.y / 2 + std::max(0.0f, bannerUnits) + kMargin;
    // With a room 1000 high and a banner of 100, top is 476 and bottom is -376. A card 800 high at
    // home y 0 would reach down to -400, so it does not stay; it still fits the 852 units between,
    // so the scale is 1 and y is clamped up to -376 + 400 = 24.
    if (home.y + size.y / 2 <= top && home.y - size.y / 2 >= bottom) return {1, home};
    Fit fit;
    if (size.y > 0 && top > bottom) fit.scale = std::min(1.0f, (top - bottom) / size.y);
    float half = size.y * fit.scale / 2;
    // As close to its own place as the room lets it be.
    fit.at = {home.x, std::clamp(home.y, bottom + half, std::max(bottom + half, top - half))};
    return fit;
}

float Panel::Place() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
    placedVersion_ = Screen::sizeVersion();
    placedBanner_ = bannerstrip::HeightPixels();
    if (!rt || !parent) return restScale_ = 1;
    // Home is read once, before the first move; reading it again later would take an already
    // shifted position for the panel's own place.
    if (!hasHome_) {
        home_ = rt->anchoredPosition();
        hasHome_ = true;
    }
    const Canvas* canvas = Canvas::RootOf(rt);
    float unit = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    Fit fit = FitFor(home_, rt->sizeDelta(), parent->rect().size(), static_cast<float>(placedBanner_) / unit);
    rt->SetAnchoredPosition(fit.at);
    return restScale_ = fit.scale;
}

void Panel::Update() {
    if (placedVersion_ == Screen::sizeVersion() && placedBanner_ == bannerstrip::HeightPixels()) return;
    // The recorded version and banner stay stale while a tween runs, so the change is picked up on
    // the first update after it ends.
    if (IsOpening() || IsClosing()) return;
    float scale = Place();
    transform()->SetLocalScale({scale, scale, 1});
}

void Panel::Open(float dt, PanelAction action, float delay) {
    KillTween(minifyTween);
    if (IsOpening()) return;
    gameObject()->SetActive(true);
    transform()->SetLocalScale({0, 0, 0});
    float rest = Place();
    if (dt <= 0 && delay <= 0) {
        transform()->SetLocalScale({rest, rest, 1});
        largenTween.reset();
        if (action) action();
        return;
    }
    largenTween = DOScale(transform(), rest, dt)->SetEase(Ease::OutBack)->SetDelay(delay);
    if (action) largenTween->OnComplete(std::move(action));
    AudioManager::Play("panelopen");
}

void Panel::Close(float dt, PanelAction action) {
    KillTween(largenTween);
    if (IsClosing()) return;
    // The action runs last, so it finds the panel already hidden.
    auto finish = [this, action = std::move(action)] {
        gameObject()->SetActive(false);
        if (destroyAfterClose) Destroy(gameObject());
        if (action) action();
    };
    if (dt <= 0) {
        transform()->SetLocalScale({0, 0, 0});
        minifyTween.reset();
        finish();
        return;
    }
    minifyTween = DOScale(transform(), 0.0f, dt)->SetEase(Ease::InBack)->OnComplete(std::move(finish));
    AudioManager::Play("panelclose");
}

void Panel::OnDestroy() {
    if (engine::Optional(PanelManager::single)) PanelManager::single->Forget(this);
}

}  // namespace emblemix
