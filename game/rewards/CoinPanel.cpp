/*
 * Shows the coin balance, opens the shop when tapped, and animates each change to it. Credits and
 * debits write the balance through GameCommon before their first wait, so the coins and the moving
 * digits are only a show and losing them costs nothing. A credit copies the coin template ten
 * times; each coin scatters first or goes straight onto a curve, lands on the counter's icon,
 * flashes and destroys itself. AddAnim moves the digits separately and gives up once the balance
 * is no longer the one it was started for. The panel stays raised with its button off during a
 * credit, and the routine that raised the coins lowers it afterwards.
 */
#include "game/rewards/CoinPanel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/GameCommon.h"
#include "game/rewards/BoxReward.h"
#include "game/ui/ScreenFit.h"
#include "game/audio/AudioManager.h"
#include "game/ui/LevelHooks.h"
#include "game/panels/PanelManager.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {


namespace {

constexpr int kCoinsPerShow = 10;
constexpr const char* kCoinFrames[] = {"UI/coin_0", "UI/coin_1", "UI/coin_2", "UI/coin_3"};

// Camera units (the camera looks at the screen's centre) to design units.
Vector3 FromCamera(float x, float y) {
    Vector2 p = CameraScript::DesignPoint({x, y});
    return {p.x, p.y, 0};
}

float CameraY(Vector3 world) {
    return CameraScript::CameraPoint({world.x, world.y}).y;
}

RectTransform* Rect(GameObject* go, Vector2 anchored, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(anchored);
    rt->SetSizeDelta(size);
    return rt;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Landing flash

void coinefect::Awake() {
    image = GetComponent<Image>();
}

// Switching the effect object on plays the flash, so a landing coin only has to activate it.
// Colour and scale are reset first because the tweens start from the current values. Both last
// 0.35 s, the same time the coin waits before it destroys itself.
void coinefect::OnEnable() {
    if (!image) return;
    image->SetColor({1, 1, 1, 0.8f});
    transform()->SetLocalScale({1, 1, 1});
    DOScale(transform(), s, 0.35f)->SetEase(Ease::OutSine);
    DOColor(image, Color{1, 1, 1, 0}, 0.35f)->SetEase(Ease::InQuad);
}

// ---------------------------------------------------------------------------------------
// One flying coin

Vector3 Theme_CoinAnim::WorldOrigin() {
    return FromCamera(0, 0);
}

// Picks a point in the next quarter of the scatter circle, moves there in 0.75 s and then hands
// over to CollecteParabola. The caller must have placed the coin and set `target` and `delay`
// beforehand, since the move starts from the current position.
void Theme_CoinAnim::Scatter(bool rotate) {
    spr = GetComponent<Image>();
    StartCoroutine(CoinRotate());
    const int q = quadrant;
    const float r = range->x;
    float x = Random::Range(r * rangeCon[q], r * rangeCon[q + 1]);
    // Half the height of the circle at this x, which keeps the point inside the radius: with r = 2
    // and x = 1.2, h is 1.6, so an upper quadrant gives y between 0 and 1.6. The max keeps a
    // rounding error at the rim from reaching sqrt as a negative number.
    float h = std::sqrt(std::max(0.0f, r * r - x * x));
    float y = Random::Range(h * rangeCon[q + 2], h * rangeCon[q + 3]);
    // Four table entries make one quadrant. The index carries over between bursts: ten coins
    // starting at 0 leave it at 8, so the next burst begins with the third quadrant.
    quadrant += 4;
    if (quadrant >= static_cast<int>(std::size(rangeCon))) quadrant = 0;
    transform()->SetEulerAngles({0, 0, rotate ? static_cast<float>(Random::Range(0, 360)) : 0.0f});
    WeakRef<Theme_CoinAnim> self(this);
    DOMove(transform(), FromCamera(x, y), 0.75f)->SetEase(Ease::OutQuad)->OnComplete([self] {
        if (Theme_CoinAnim* coin = self.Get()) coin->CollecteParabola(5.0f);
    });
}

// Samples 19 points where x moves evenly and y rises with the square of the progress, then adds
// the foot of the climb and seven equal steps up to the target. From (540, 960) to (200, 1800)
// with delta 500, the curve heads for (200, 1300) and the last steps rise about 71 each. With
// delta 0 the last eight points all lie on the target.
std::vector<Vector3> Theme_CoinAnim::ParabolaPath(Vector3 from, Vector3 to, float delta) {
    std::vector<Vector3> path;
    path.reserve(27);
    const float a = to.y - delta;
    for (int k = 0; k < 19; k++) {
        float b = k * 100.0f / 19.0f;
        path.push_back(
            {from.x + (to.x - from.x) * b / 100.0f, from.y + std::fabs(from.y - a) * b * b / 10000.0f, 0});
    }
    path.push_back({to.x, a, 0});
    for (int i = 1; i <= 7; i++) path.push_back({to.x, a + delta * i / 7.0f, 0});
    return path;
}

void Theme_CoinAnim::CollecteParabola(float delta) {
    rt = static_cast<RectTransform*>(transform());
    transform()->SetLocalScale({1, 1, 1});
    if (!target) {
        Destroy(gameObject());
        return;
    }
    // The target's position is read once, here, so a counter that moves later is not followed.
    // `delta` arrives in camera units: Scatter's 5 becomes a climb of 500 design units.
    auto path = ParabolaPath(transform()->position(), target->position(), delta * kUnitsPerCamera);
    transform()->SetAsLastSibling();
    WeakRef<Theme_CoinAnim> self(this);
    DOPath(transform(), std::move(path), delay * 0.8f)->SetEase(Ease::OutQuad)->OnComplete([self] {
        Theme_CoinAnim* coin = self.Get();
        if (!coin) return;
        AudioManager::Play("getcoin");
        // The coin turns transparent but stays alive, because its flash is a child object and
        // would vanish with it. The delayed Destroy comes after the 0.35 s the flash needs.
        if (coin->spr) coin->spr->SetColor({0, 0, 0, 0});
        if (coin->effect) coin->effect->SetActive(true);
        WeakRef<GameObject> go(coin->gameObject());
        coin->Invoke(
            [go] {
                if (GameObject* g = go.Get()) Destroy(g);
            },
            0.35f);
    });
    DORotate(transform(), {0, 0, 0}, delay, RotateMode::Fast);
}

// Turns the coin by changing its sprite every 0.1 s, from a random frame so that the coins of a
// burst are not in step. It ends only on frame 0 and more than 4 camera units, or 400 design
// units, above the centre. Only Scatter starts it, so coins sent directly along the curve keep
// their first frame.
Routine Theme_CoinAnim::CoinRotate() {
    if (coinImgs.empty()) co_return;
    int frame = Random::Range(0, static_cast<int>(coinImgs.size()));
    while (true) {
        if (spr) spr->SetSprite(coinImgs[frame]);
        // A coin that has climbed to the counter stops turning, face on.
        if (frame == 0 && CameraY(transform()->position()) > 4.0f) co_return;
        co_await WaitForSeconds(0.1f);
        frame = (frame + 1) % static_cast<int>(coinImgs.size());
    }
}

// ---------------------------------------------------------------------------------------
// The counter

GameObject* CoinPanel::CoinPrefab(Transform* parent) {
    auto* go = GameObject::CreateUI("coinimg", parent);
    Rect(go, {0, 0}, {90, 90});
    auto* image = go->AddComponent<Image>();
    image->SetRaycastTarget(false);
    auto* anim = go->AddComponent<Theme_CoinAnim>();
    for (const char* path : kCoinFrames)
        if (auto s = Resources::Load<Sprite>(path)) anim->coinImgs.push_back(s);
    if (!anim->coinImgs.empty()) image->SetSprite(anim->coinImgs[0]);
    auto* fx = GameObject::CreateUI("effect", go->transform());
    Rect(fx, {0, 0}, {120, 120});
    auto* flash = fx->AddComponent<Image>();
    flash->SetSprite(Resources::Load<Sprite>("UI/coin_flash"));
    flash->SetRaycastTarget(false);
    fx->AddComponent<coinefect>();
    // The flash must start switched off, since activating it is what plays it when the coin lands.
    fx->SetActive(false);
    anim->effect = fx;
    return go;
}

CoinPanel* CoinPanel::Create(Transform* normalSorting, Transform* highSorting, Vector2 anchored) {
    BuildScope scope;
    auto* go = GameObject::CreateUI("CoinPanel", normalSorting);
    Rect(go, anchored, {300, 96});
    auto* bg = go->AddComponent<Image>();
    bg->SetSprite(Resources::Load<Sprite>("UI/coin_panel"));
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(bg);

    auto* icon = GameObject::CreateUI("coinicon", go->transform());
    Rect(icon, {-104, 0}, {92, 92});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->SetSprite(Resources::Load<Sprite>(kCoinFrames[0]));
    iconImage->SetRaycastTarget(false);

    auto* textGo = GameObject::CreateUI("cointext", go->transform());
    Rect(textGo, {36, 0}, {190, 80});
    auto* text = textGo->AddComponent<Text>();
    text->SetFontSize(52);
    text->SetFontStyle(Text::FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::white());
    text->SetRaycastTarget(false);
    scenekit::ShrinkToFit(text);

    auto* panel = go->AddComponent<CoinPanel>();
    panel->coinimg = &CoinPanel::CoinPrefab;
    // The coins aim at the icon rather than at the middle of the panel.
    panel->endPoint = icon->transform();
    panel->cointext = text;
    panel->normalSorting = normalSorting;
    panel->highSorting = highSorting;
    panel->button = button;
    WeakRef<CoinPanel> self(panel);
    // The handler keeps a weak reference, so a tap that arrives after the panel is destroyed does
    // nothing.
    button->onClick.Add([self] {
        if (CoinPanel* p = self.Get()) p->OpenShopPanel();
    });
    return panel;
}

void CoinPanel::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    if (!button) button = GetComponent<Button>();
}

void CoinPanel::Start() {
    // The label must hold the old balance before a debt is paid, because AddAnim takes its
    // starting number from the label's text.
    UpdateCoin();
    // A coin box earned before the game was last closed, and never paid, is paid now.
    boxreward::PayOwed();
}

void CoinPanel::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

void CoinPanel::UpdateCoin() {
    if (cointext) cointext->SetText(std::to_string(GameCommon::totalCoin()));
}

void CoinPanel::RefreshCoin() {
    const std::string shown = std::to_string(GameCommon::totalCoin());
    if (cointext) cointext->SetText(shown);
    if (cointext_ex) cointext_ex->SetText(shown);
}

bool CoinPanel::isRaised() const {
    return highSorting && transform()->parent() == highSorting;
}

// Raising also switches the button off, so the shop cannot be opened by a tap during the show.
// Each raise needs a later SetNormalSorting, or the counter stays dead to taps; the credit
// routines do this at their end, and CoinBox does it when it closes.
void CoinPanel::SetHighSorting() {
    if (highSorting) transform()->SetParent(highSorting, true);
    if (button) button->SetInteractable(false);
}

void CoinPanel::SetNormalSorting() {
    if (button) button->SetInteractable(true);
    if (normalSorting) transform()->SetParent(normalSorting, true);
}

void CoinPanel::OpenShopPanel() {
    if (levelhooks::DailyTimeUp() || levelhooks::AnswerComplete()) return;
    // Repeats the raised-panel rule for callers that reach this method without going through the
    // button.
    if (button && !button->IsInteractable()) return;
    AudioManager::Click();
    if (engine::Expected(PanelManager::single)) PanelManager::single->OpenShopPanel(0.3f);
}

void CoinPanel::AddCoin_New(int count, bool /*normalSort*/) {
    StartCoroutine(GetCoinAnim_New(count, Theme_CoinAnim::WorldOrigin(), false));
    SetHighSorting();
}

void CoinPanel::AddCoin_New(int count, Vector3 pos, bool /*normalSort*/) {
    StartCoroutine(GetCoinAnim_New(count, pos, true));
    SetHighSorting();
}

void CoinPanel::AddCoin_Old(int count, Transform* from) {
    SetHighSorting();
    StartCoroutine(GetCoinAnim_Old(count, from));
}

// A price equal to the balance is accepted and leaves 0; a negative price is refused, since
// subtracting it would add coins.
bool CoinPanel::Pay(int price) {
    if (price < 0 || GameCommon::totalCoin() < price) return false;
    // A scene without a coin counter pays straight from the store.
    if (engine::Optional(single))
        single->SpendCoin(price);
    else
        GameCommon::SetCoin(GameCommon::totalCoin() - price);
    return true;
}

void CoinPanel::SpendCoin(int coast) {
    int balance = GameCommon::totalCoin();
    GameCommon::SetCoin(balance - coast);
    // No start delay and ten steps of 0.05 s: paying 30 out of 100 stores 70 and drops the label
    // by 3 a step, in about half a second.
    StartCoroutine(AddAnim(balance, GameCommon::totalCoin(), 0.05f, 0));
}

Routine CoinPanel::GetCoinAnim_New(int count, Vector3 pos, bool rotate) {
    int before = GameCommon::totalCoin();
    GameCommon::AddCoin(count);
    // The digits start at 1.75 s, while coins are landing: the first lands after 0.75 + 0.8 * 0.8
    // = 1.39 s and the tenth after 0.75 + 1.7 * 0.8 = 2.11 s. The last flash is over at about 2.46
    // s, before the panel is lowered at 2.75 s. Keep these times in step when changing one.
    StartCoroutine(AddAnim(before, GameCommon::totalCoin(), 0.1f, 1.75f));
    for (int i = 0; i < kCoinsPerShow && coinimg; i++) {
        // The coins are children of the panel, so they are raised and lowered along with it.
        GameObject* go = Instantiate(coinimg, transform());
        auto* coin = go ? go->GetComponent<Theme_CoinAnim>() : nullptr;
        if (!coin) continue;
        go->transform()->SetPosition(pos);
        coin->target = endPoint;
        coin->delay = 0.8f + 0.1f * i;
        coin->Scatter(rotate);
    }
    co_await WaitForSeconds(2.75f);
    SetNormalSorting();
}

Routine CoinPanel::GetCoinAnim_Old(int count, Transform* from) {
    int before = GameCommon::totalCoin();
    GameCommon::AddCoin(count);
    // Without the scatter the coins land between 0.8 s and 2.8 * 0.8 = 2.24 s, and the last flash
    // ends at about 2.59 s, just before the panel is lowered at 2.65 s.
    StartCoroutine(AddAnim(before, GameCommon::totalCoin(), 0.12f, 1.0f));
    Vector3 start = from ? from->position() : Theme_CoinAnim::WorldOrigin();
    for (int i = 0; i < kCoinsPerShow && coinimg; i++) {
        GameObject* go = Instantiate(coinimg, transform());
        auto* coin = go ? go->GetComponent<Theme_CoinAnim>() : nullptr;
        if (!coin) continue;
        go->transform()->SetPosition(start);
        coin->target = endPoint;
        coin->delay = 1.0f + 0.2f * i;
        // Scatter normally sets `spr`; this flight skips it, and without the image the coin could
        // not be hidden on landing.
        coin->spr = go->GetComponent<Image>();
        coin->CollecteParabola(0);
    }
    co_await WaitForSeconds(2.65f);
    SetNormalSorting();
}

Routine CoinPanel::AddAnim(int from, int to, float deltaTime, float delay) {
    // Count from what the player sees now to the balance now; the arguments only say
    // which show started it.
    (void)from;
    (void)to;
    // Both ends are worked out before the delay. A label that is not a plain whole number leaves
    // `from` equal to `to`, so the balance appears without counting.
    to = GameCommon::totalCoin();
    from = to;
    if (cointext) {
        const std::string& s = cointext->text();
        int parsed = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
        if (ec == std::errc() && end == s.data() + s.size()) from = parsed;
    }
    const float step = static_cast<float>(to - from) / 10.0f;
    if (delay > 0) co_await WaitForSeconds(delay);
    float value = static_cast<float>(from);
    for (int i = 0; i < 10; i++) {
        // A newer credit or debit owns the counter now.
        if (GameCommon::totalCoin() != to) co_return;
        value += step;
        // Snaps to the balance once less than 1 away. The extra 0.01 matters because the cast cuts
        // off decimals: a sum that ended at 89.9999 would otherwise show 89 instead of 90.
        if (std::fabs(value - static_cast<float>(to)) < 1.0f) value = static_cast<float>(to) + 0.01f;
        if (cointext) cointext->SetText(std::to_string(static_cast<int>(value)));
        co_await WaitForSecondsRealtime(deltaTime);
    }
    co_await WaitForSecondsRealtime(deltaTime);
    if (GameCommon::totalCoin() != to) co_return;
    UpdateCoin();
}

}  // namespace emblemix
