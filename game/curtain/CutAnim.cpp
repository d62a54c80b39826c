/*
 * Runs a scene change as a chain of coroutines and events. LoadScene raises the cover and starts
 * Close, which brings the pieces together and loads the scene with activation held; onEndAnimEnd
 * then releases it. The scene manager's change event starts Open, and onNewSceneLoaded finally
 * lowers the cover and clears `busy_`. The handlers that link these steps are added in Start,
 * which also records the resting places Open returns to.
 */
#include "game/curtain/CutAnim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/themes/Themes.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {


namespace {

// Above every scene's canvas and its panels.
constexpr int kSortingOrder = 1000;

// Where each piece's picture sits inside the closed curtain (design units, 1080 x 1920
// design, wide enough for 2:1 windows and tall enough for 9:21 ones): two drapes, the
// emblem in the middle, the pelmet and the fringe.
struct PiecePlace {
    Vector2 at, size;
};
// The drapes lie 1800 units apart and are 1840 wide, so when closed they overlap by 40 units and
// leave no gap in the middle.
constexpr PiecePlace kPlaces[CutAnim::kPieces] = {
    {{-900, 0}, {1840, 2900}},   // left drape
    {{900, 0}, {1840, 2900}},    // right drape
    {{0, 0}, {640, 640}},        // emblem
    {{0, 1130}, {3700, 700}},    // pelmet
    {{0, -1180}, {3700, 620}},   // fringe
};

}  // namespace

Vector3 CutAnim::RestPosition(int piece) {
    static constexpr Vector3 kRest[kPieces] = {
        {-2000, 0, 0}, {2000, 0, 0}, {0, 2300, 0}, {0, 900, 0}, {0, -900, 0}};
    return piece >= 0 && piece < kPieces ? kRest[piece] : Vector3{};
}

Vector3 CutAnim::RestRotation(int piece) {
    // 336 degrees is the same angle as -24, so the right drape mirrors the left one's 24.
    static constexpr Vector3 kRest[kPieces] = {{0, 0, 24}, {0, 0, 336}, {0, 0, 180}, {0, 0, 0}, {0, 0, 0}};
    return piece >= 0 && piece < kPieces ? kRest[piece] : Vector3{};
}

// A canvas 3840 wide gives 1920 - 1500 = 420 units; 3000 or less gives 0.
float CutAnim::DrapeSpread(float canvasWidth) {
    return std::max(0.0f, canvasWidth / 2 - kClearHalfWidth);
}

// Builds on the places recorded in Start, so before that it starts from zero. The left drape moves
// towards negative x, the right one towards positive x.
Vector3 CutAnim::OpenPlace(int piece) const {
    if (piece < 0 || piece >= kPieces) return {};
    Vector3 at = trans[piece];
    if (piece < 2) {
        float spread = DrapeSpread(static_cast<const RectTransform*>(transform())->rect().width);
        at.x += piece == 0 ? -spread : spread;
    }
    return at;
}

void CutAnim::Update() {
    // Resting open, the drapes follow the window's width (a resize, a wide first window).
    if (!owner_ || busy_ || opening_) return;
    for (int k = 0; k < 2; k++) {
        Transform* t = pics[k] ? pics[k]->transform()->parent() : nullptr;
        // The tween check is still needed after `opening_` clears, because the drapes finish later
        // than Open's wait; setting the position then would cut their last movement short.
        if (t && !DOTween::IsTweening(t)) t->SetLocalPosition(OpenPlace(k));
    }
}

int CutAnim::PictureNumber(int piece) {
    static constexpr int kNumbers[kPieces] = {5, 4, 1, 2, 3};
    return piece >= 0 && piece < kPieces ? kNumbers[piece] : 1;
}

CutAnim* CutAnim::Ensure() {
    if (single && !single->IsDestroyed()) return single;
    auto* root = GameObject::CreateUI("CutAnim");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetMatchRule(scenekit::CanvasMatch);
    canvas->SetSortingOrder(kSortingOrder);
    root->AddComponent<CutAnim>();
    return single;
}

void CutAnim::Go(const std::string& scenename) {
    if (CutAnim* c = Ensure()) c->LoadScene(scenename);
}

// Only the copy that claims the slot becomes owner and builds pieces. Another copy has null
// `pics`, which is why the methods that use them test `owner_` first.
void CutAnim::Awake() {
    if (!ClaimSingleton(single, this, SingletonRule::Persistent)) return;
    owner_ = true;
    Build();
    // Has to follow Build, since LoadPic skips pieces that have no image yet.
    LoadPic();
    if (mask) mask->SetActive(false);
}

void CutAnim::Build() {
    Transform* root = transform();
    for (int k = 0; k < kPieces; k++) {
        auto* piece = GameObject::CreateUI("piece" + std::to_string(k), root);
        scenekit::Place(piece, {0, 0}, {10, 10});
        // The moving parent carries the resting offset and turn, while the child keeps its place
        // in the closed picture. Closing is therefore just bringing each parent to zero position
        // and rotation.
        piece->transform()->SetLocalPosition(RestPosition(k));
        piece->transform()->SetLocalEulerAngles(RestRotation(k));
        auto* pic = GameObject::CreateUI("pic", piece->transform());
        scenekit::Place(pic, kPlaces[k].at, kPlaces[k].size);
        pics[k] = pic->AddComponent<Image>();
        pics[k]->SetRaycastTarget(false);
    }
    // The cover: invisible, but it catches every tap while a change runs.
    auto* cover = GameObject::CreateUI("mask", root);
    static_cast<RectTransform*>(cover->transform())->StretchToParent();
    auto* img = cover->AddComponent<Image>();
    img->SetColor(Color::clear());
    img->SetRaycastTarget(true);
    mask = cover;
}

void CutAnim::Start() {
    if (!owner_) return;
    for (int k = 0; k < kPieces; k++) {
        Transform* t = pics[k]->transform()->parent();
        trans[k] = t->localPosition();
        rots[k] = t->localEulerAngles();
    }
    // The events are shared by the run and the handlers capture `this`, so the ids are kept for
    // OnDestroy to remove them.
    startId_ = onEndAnimStart->Add([this](const std::string& name) {
        Log::Infof("start loading ", name);
        if (mask) mask->SetActive(true);
    });
    endId_ = onEndAnimEnd->Add([this] {
        if (async) async->allowSceneActivation = true;
    });
    loadedId_ = onNewSceneLoaded->Add([this] {
        if (mask) mask->SetActive(false);
        busy_ = false;
    });
    sceneId_ = SceneManager::activeSceneChanged().Add([this](Scene*, Scene* next) { OnSceneChanged(next); });
}

void CutAnim::OnDestroy() {
    if (owner_) {
        onEndAnimStart->Remove(startId_);
        onEndAnimEnd->Remove(endId_);
        onNewSceneLoaded->Remove(loadedId_);
        if (Runtime::HasCurrent()) SceneManager::activeSceneChanged().Remove(sceneId_);
        async.reset();
    }
    ReleaseSingleton(single, this);
}

// Piece 0 under theme 2 loads "CutAnim/2/5". If a sprite is not found, the piece keeps the picture
// it had.
void CutAnim::LoadPic() {
    std::string theme = std::to_string(UITheme::themeID());
    for (int k = 0; k < kPieces; k++) {
        if (!pics[k]) continue;
        auto sprite = Resources::Load<Sprite>("CutAnim/" + theme + "/" + std::to_string(PictureNumber(k)));
        if (sprite) pics[k]->SetSprite(sprite);
    }
}

void CutAnim::LoadScene(const std::string& scenename) {
    if (!owner_) return;
    // Checked before `busy_` is set: only onNewSceneLoaded clears that flag, so a name that never
    // loads would block all later requests.
    if (!SceneManager::IsRegistered(scenename)) {
        Log::Warningf("CutAnim: no scene \"", scenename, "\"");
        return;
    }
    if (busy_) return;
    busy_ = true;
    // The cover goes up in the same frame as the request, so no later tap reaches the old scene.
    onEndAnimStart->Invoke(scenename);
    StartCoroutine(Close(scenename));
}

// Takes the name by value because the coroutine outlives the call that started it, and a reference
// could dangle after the first wait.
Routine CutAnim::Close(std::string scenename) {
    co_await WaitForEndOfFrame{};
    for (int k = 0; k < kPieces; k++) {
        Transform* t = pics[k]->transform()->parent();
        // The drapes start at once, pieces 2 to 4 after 3, 4 and 5 sixtieths of a second. The last
        // one ends at about 0.43 s, past the 0.35 s wait below but within the hold that follows.
        float delay = k < 2 ? 0.0f : static_cast<float>(k + 1) / 60.0f;
        DOLocalMove(t, {0, 0, 0}, kCloseTime)->SetEase(Ease::OutQuad)->SetDelay(delay);
        DOLocalRotate(t, {0, 0, 0}, kCloseTime, RotateMode::Fast)->SetEase(Ease::OutCubic)->SetDelay(delay);
    }
    co_await WaitForSeconds(kCloseTime);
    co_await WaitForEndOfFrame{};
    Scene* active = SceneManager::GetActiveScene();
    // Noted before the load starts, while the scene being left is still the active one;
    // LoadLastScene goes back to it.
    lastScene = active ? active->name() : std::string();
    async = SceneManager::LoadSceneAsync(scenename);
    // Set right after the load starts, so that even a quick load cannot switch scenes before
    // onEndAnimEnd lets it.
    async->allowSceneActivation = false;
    co_await WaitForSeconds(kHoldTime);
    onEndAnimEnd->Invoke();
}

// Reacts to every change of active scene, including one LoadScene did not start; the pieces then
// tween from wherever they are to their open places.
void CutAnim::OnSceneChanged(Scene* next) {
    if (!next || next->name() == "DontDestroyOnLoad") return;
    async.reset();
    StartCoroutine(Open());
}

Routine CutAnim::Open() {
    opening_ = true;
    co_await WaitForEndOfFrame{};
    for (int i = kPieces - 1; i >= 0; i--) {
        Transform* t = pics[i]->transform()->parent();
        // Fringe, pelmet and emblem leave first; the right drape follows after 5/60 s and the left
        // after 7/60 s.
        float delay = i >= 2 ? 0.0f : (i == 1 ? 5.0f / 60.0f : 7.0f / 60.0f);
        DOLocalMove(t, OpenPlace(i), kOpenTime)->SetEase(Ease::InQuad)->SetDelay(delay);
        DOLocalRotate(t, rots[i], kOpenTime, RotateMode::Fast)->SetEase(Ease::InCubic)->SetDelay(delay);
    }
    // Ends before the drapes do: the left one needs 7/60 + 0.3, about 0.42 s. Taps and new
    // requests are therefore accepted during its last moments.
    co_await WaitForSeconds(0.35f);
    opening_ = false;
    onNewSceneLoaded->Invoke();
}

}  // namespace emblemix
