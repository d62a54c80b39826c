/*
 * Runs the reward box from rest to payout as a chain of coroutines and tweens. ShowBox flies the
 * box in and starts ShowRoutine, which arms it through isActive and shakes it. A tap seen by
 * Update, or the box's own button, goes through OpenBoxAndReturnTime into OpenRoutine, which plays
 * the frames, reveals the coins, raises onBoxOpened and onAnimEnd, and ends in ResetBox. isActive
 * means waiting for a tap and isopened means an opening is under way; ResetBox clears both, so the
 * same box can be shown again. The events are shared by all boxes, and the coins are credited by
 * the listener, not here.
 */
#include "game/rewards/BoxAnim.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/GameCommon.h"
#include "game/audio/AudioManager.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/ui/LevelHooks.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {


namespace {

// Playback order, with the closed box first: ResetBox and Create both use index 0 as the resting
// picture.
constexpr const char* kBoxFrames[] = {"UI/box_0", "UI/box_1", "UI/box_2", "UI/box_3"};

// The cast is unchecked, so `go` has to come from CreateUI, as every caller's does.
RectTransform* Rect(GameObject* go, Vector2 anchored, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(anchored);
    rt->SetSizeDelta(size);
    return rt;
}

// Changes opacity and keeps the tint, so undoing a fade doesn't whiten coloured text such as the
// prize label.
void SetAlpha(Graphic* g, float a) {
    if (!g) return;
    Color c = g->color();
    g->SetColor({c.r, c.g, c.b, a});
}

}  // namespace

// Touches, the left mouse button and keys all count. The key scan runs from A up to, but not
// including, Count; key codes below A are not looked at.
bool BoxAnim::AnyTapThisFrame() {
    for (const auto& e : Input::pointerEvents())
        if (e.phase == TouchPhase::Began) return true;
    if (Input::GetMouseButtonDown(0)) return true;
    for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::Count); k++)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) return true;
    return false;
}

int BoxAnim::GetBoxRewardCount() {
    return CostTest::GetBoxRewardCount();
}

BoxAnim* BoxAnim::Create(Transform* parent) {
    BuildScope scope;
    auto* go = GameObject::CreateUI("BoxAnim", parent);
    Rect(go, {0, 0}, {520, 520});

    auto* sparkles = GameObject::CreateUI("pts", go->transform());
    Rect(sparkles, {0, 40}, {10, 10});
    auto* ps = sparkles->AddComponent<ParticleSystem>();
    ps->loop = true;
    // With lifetimes of 0.6 to 1.1 s, 14 a second keeps roughly 8 to 15 sparkles alive at once.
    ps->rateOverTime = 14;
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {80, 200};
    ps->startSize = {22, 40};
    ps->shapeRadius = 160;
    ps->startColor = {1.0f, 0.93f, 0.55f, 1};
    ps->endColor = {1.0f, 0.93f, 0.55f, 0};
    ps->endSizeMultiplier = 0.3f;
    ps->sprite = Resources::Load<Sprite>("UI/coin_flash");

    auto* img = GameObject::CreateUI("boxImg", go->transform());
    Rect(img, {0, 0}, {480, 480});
    auto* boxImage = img->AddComponent<Image>();
    // The pictures and texts here take no pointer hits; a waiting box reads its tap from Input in
    // Update.
    boxImage->SetRaycastTarget(false);

    auto* coinGo = GameObject::CreateUI("coin", go->transform());
    // ResetBox writes this same position back after an opening, so the two must change together.
    Rect(coinGo, {25, -55}, {200, 200});
    auto* coinImage = coinGo->AddComponent<Image>();
    coinImage->SetSprite(Resources::Load<Sprite>("UI/coin_stack"));
    coinImage->SetRaycastTarget(false);
    auto* shine = GameObject::CreateUI("shine", coinGo->transform());
    Rect(shine, {0, 10}, {260, 260});
    auto* shineImage = shine->AddComponent<Image>();
    shineImage->SetSprite(Resources::Load<Sprite>("UI/coin_flash"));
    shineImage->SetRaycastTarget(false);
    shine->transform()->SetAsFirstSibling();
    auto* label = GameObject::CreateUI("cointext", coinGo->transform());
    Rect(label, {0, -140}, {260, 80});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(64);
    scenekit::ShrinkToFit(text);
    text->SetFontStyle(Text::FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Gold with a dark edge: it sits on the brown chest and the coin stack.
    text->SetColor({1.0f, 0.86f, 0.3f, 1});
    text->SetRaycastTarget(false);
    auto* edge = label->AddComponent<Outline>();
    edge->SetEffectColor({0.28f, 0.1f, 0.0f, 1});
    edge->SetEffectDistance({3, -3});
    coinGo->SetActive(false);

    // Nothing else tells the player the shaking box wants a tap.
    auto* tapBack = GameObject::CreateUI("tapText", go->transform());
    Rect(tapBack, {0, 285}, {440, 96});
    auto* backImage = tapBack->AddComponent<Image>();
    backImage->SetSprite(Resources::Load<Sprite>("UI/panel"));
    backImage->SetType(Image::Type::Sliced);
    backImage->SetColor({0.16f, 0.08f, 0.3f, 0.78f});
    backImage->SetRaycastTarget(false);
    auto* tapGo = GameObject::CreateUI("label", tapBack->transform());
    Rect(tapGo, {0, 2}, {420, 80});
    auto* tap = tapGo->AddComponent<Text>();
    tap->SetText(Language::LanguageService::Localized("Tap to open", "Tap to open"));
    tap->SetFontSize(58);
    scenekit::ShrinkToFit(tap);
    tap->SetFontStyle(Text::FontStyle::Bold);
    tap->SetAlignment(TextAnchor::MiddleCenter);
    tap->SetColor(Color::white());
    tap->SetRaycastTarget(false);
    auto* tapOutline = tapGo->AddComponent<Outline>();
    tapOutline->SetEffectColor(Color{0.35f, 0.12f, 0.0f, 0.8f});
    tapOutline->SetEffectDistance({3, -3});
    tapBack->SetActive(false);

    auto* box = go->AddComponent<BoxAnim>();
    box->tapHint = tapBack;
    // A frame that fails to load is skipped, which shortens the opening by dt; with none loaded
    // the box still opens, without a frame animation.
    for (const char* path : kBoxFrames)
        if (auto s = Resources::Load<Sprite>(path)) box->animSprite.push_back(s);
    if (!box->animSprite.empty()) boxImage->SetSprite(box->animSprite[0]);
    box->boxImg = boxImage;
    box->cointext = text;
    box->pts = ps;
    box->coin = coinGo->transform();
    go->transform()->SetLocalScale(box->smallScale);
    go->transform()->SetLocalPosition(box->smallPlace);
    return box;
}

void BoxAnim::OnEnable() {
    // A box left waiting or half-open when its panel went away starts over at rest.
    if (isActive || isopened) Abort();
    // An opening fades the picture to zero, so a nearly invisible box is one that was never reset.
    // After Abort the alpha is already 1 and this does nothing.
    if (boxImg && boxImg->color().a < 0.1f) ResetBox();
    Vector3 p = transform()->localPosition();
    if ((p - smallPlace).magnitude() > 1.0f) transform()->SetLocalPosition(smallPlace);
}

void BoxAnim::Update() {
    if (isActive && AnyTapThisFrame()) OpenBoxAndReturnTime();
}

void BoxAnim::ShowBox() {
    // Written at each showing, so the label follows the player's current plan: a prize of 15 reads
    // "x 15".
    if (cointext) cointext->SetText("x " + std::to_string(GetBoxRewardCount()));
    if (engine::Expected(GameCommon::single)) GameCommon::single->escape = false;
    // The tween can outlive the box; the weak reference then yields null instead of a dangling
    // pointer.
    WeakRef<BoxAnim> self(this);
    DOScale(transform(), 1.0f, 0.5f)->SetEase(Ease::OutQuad)->OnComplete([self] {
        BoxAnim* box = self.Get();
        if (box && box->pts && !box->pts->isPlaying()) box->pts->Play();
    });
    DOLocalMove(transform(), showPlace, 0.5f)->SetEase(Ease::OutQuad);
    if (showRoutine_) StopCoroutine(showRoutine_);
    showRoutine_ = StartCoroutine(ShowRoutine());
}

Routine BoxAnim::ShowRoutine() {
    // Just longer than the 0.5 s flight, so the box has arrived before a tap counts. Its button
    // works without isActive and may have opened it meanwhile, hence the check that follows.
    co_await WaitForSeconds(0.51f);
    if (isopened) co_return;
    isActive = true;
    if (tapHint) tapHint->SetActive(true);
    while (!isopened) {
        if (boxImg) {
            // Each round starts upright, so leftover tilt can't build up. A 0.5 s shake in a 1 s
            // round leaves half a second of stillness.
            DOKill(boxImg->transform());
            boxImg->transform()->SetLocalEulerAngles({0, 0, 0});
            shake_ = DOShakeRotation(boxImg->transform(), 0.5f, Vector3{0, 0, 14}, 14, 0);
        }
        co_await WaitForSeconds(1.0f);
    }
}

float BoxAnim::OpenBoxAndReturnTime() {
    // Covers the frames only: four at 0.1 s give 0.4 s, while the coins, fades and events come
    // later.
    const float total = dt * static_cast<float>(animSprite.size());
    isActive = false;
    if (tapHint) tapHint->SetActive(false);
    // One box pays once: a second tap or button press while it opens changes nothing.
    if (isopened) return total;
    isopened = true;
    AudioManager::Play("boxopen");
    openRoutine_ = StartCoroutine(OpenRoutine());
    return total;
}

void BoxAnim::OnClickOpenedBox() {
    OpenBoxAndReturnTime();
}

Routine BoxAnim::OpenRoutine() {
    if (showRoutine_) StopCoroutine(showRoutine_);
    // Cuts a shake in mid-swing so the opening frames are drawn upright.
    if (shake_) shake_->Kill();
    if (boxImg) {
        DOKill(boxImg->transform());
        boxImg->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    for (const auto& frame : animSprite) {
        if (boxImg) boxImg->SetSprite(frame);
        co_await WaitForSeconds(dt);
    }

    Image* coinImage = coin ? coin->GetComponent<Image>() : nullptr;
    // Collected while the coin stack is still inactive, hence the `true`.
    std::vector<Image*> images =
        coin ? coin->gameObject()->GetComponentsInChildren<Image>(true) : std::vector<Image*>{};
    Text* coinText = coin ? coin->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
    if (coin) {
        coin->SetLocalScale({0, 0, 0});
        coin->gameObject()->SetActive(true);
        DOScale(coin, 1.0f, 0.7f)->SetEase(Ease::OutBack);
        float y = coin->localPosition().y;
        auto seq = DOTween::Sequence();
        // From its rest at -55 the stack rises to 65, then settles at coinRestY (-20), taking 1.2
        // s in all.
        seq->Append(DOLocalMoveY(coin, y + 120, 0.6f));
        seq->Append(DOLocalMoveY(coin, coinRestY, 0.6f));
        // Tagging the sequence with the coin lets DOKill(coin) in ResetBox stop the bounce as
        // well.
        seq->SetTarget(coin);
    }
    co_await WaitForSeconds(0.4f);

    if (boxImg) DOFade(boxImg, 0.0f, 0.4f);
    if (pts) pts->Stop(true);
    co_await WaitForSeconds(1.0f);

    // Starts 1.4 s after the coins appeared, so the stack has been settled for 0.2 s.
    for (Image* image : images) DOFade(image, 0.0f, 0.4f);
    if (coinText) DOFade(coinText, 0.0f, 0.4f);
    (void)coinImage;
    co_await WaitForSeconds(0.2f);

    // Reached about 1.6 s after the last frame, with the coins half faded. Without a listener only
    // the coin panel is shown.
    if (!onBoxOpened->empty()) {
        onBoxOpened->Invoke();  // a failing listener is logged there; the box runs on
    } else {
        levelhooks::ShowCoinPanel();
    }
    co_await WaitForSeconds(0.08f);
    for (int i = 0; i < 5; i++) co_await WaitForSeconds(0.08f);
    co_await WaitForSeconds(0.1f);
    co_await WaitForSeconds(1.1f);

    // Listeners run before the reset, while isopened is still true.
    if (!onAnimEnd->empty()) onAnimEnd->Invoke();
    ResetBox();
}

// Restores what an opening changed, but stops no coroutine; Abort does that first.
void BoxAnim::ResetBox() {
    if (boxImg) {
        if (!animSprite.empty()) boxImg->SetSprite(animSprite[0]);
        SetAlpha(boxImg, 1);
    }
    transform()->SetLocalScale(smallScale);
    transform()->SetLocalPosition(smallPlace);
    const bool level = levelhooks::HasLevelController();
    if (level) levelhooks::SetLevelEscape(true);
    if (coin) {
        // Killed before the position is written, or a running bounce would move the stack away
        // again.
        DOKill(coin);
        coin->SetLocalPosition({25, -55, 0});
        for (Image* image : coin->gameObject()->GetComponentsInChildren<Image>(true)) SetAlpha(image, 1);
        if (Text* t = coin->gameObject()->GetComponentInChildren<Text>(true)) SetAlpha(t, 1);
        coin->gameObject()->SetActive(false);
    }
    isActive = false;
    isopened = false;
    if (tapHint) tapHint->SetActive(false);
    // Overrides the small scale set above so the box can grow back in over 0.25 s. Without a level
    // controller it stays at zero until ShowBox scales it up.
    transform()->SetLocalScale({0, 0, 0});
    if (level) DOScale(transform(), smallScale, 0.25f);
}

// The order matters: the coroutines stop first so they can't start new tweens or raise further
// events, then the running tweens are killed. ResetBox comes last because it may start a scale
// tween that DOKill(transform()) would otherwise remove.
void BoxAnim::Abort() {
    for (engine::Coroutine* r : {&showRoutine_, &openRoutine_}) {
        if (*r) StopCoroutine(*r);
        *r = {};
    }
    if (shake_) shake_->Kill();
    shake_ = {};
    if (boxImg) {
        DOKill(boxImg->transform());
        DOKill(boxImg);
        boxImg->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    DOKill(transform());
    if (pts) pts->Stop(true);
    ResetBox();
}

}  // namespace emblemix
