/*
 * Queues, builds and runs the toast for a completed mission. Show composes the text, reserves a
 * time slot in the shared busyUntil and builds the object at once or after the wait. Push then
 * places it above the screen and slides it in, and Update watches its age and the input until
 * FadeOut removes it.
 */
#include "game/missions/TopToast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageService.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionLayouts.h"
#include "game/themes/Themes.h"
#include "game/ui/Layout.h"

using namespace engine;

namespace emblemix {


namespace {

// The canvas toasts go under: the first root canvas of the scene.
Canvas* MainCanvas() {
    for (Canvas* c : Canvas::All())
        if (c && !c->IsDestroyed() && c->transform()->parent() == nullptr) return c;
    return nullptr;
}

// The top edge of the canvas in its own units: where a toast comes to rest.
float TopEdge(Canvas* canvas) {
    // Half the height is the top edge, as y is measured from the centre; 960 is the lower limit. A
    // height of 2400 gives 1200, one of 1600 gives 960.
    return std::max(960.0f, canvas->size().y / 2);
}

}  // namespace

const char* TopToast::TemplateFor(int themeId) {
    return themeId != 0 ? "toast2" : "toast";
}

void TopToast::Show(const Mission& mission, float life, float delay) {
    std::string body = Language::LanguageService::Localized(mission.explain.English, mission.explain.English);
    std::string line = Language::LanguageService::Localized("MissionDone", "Mission complete: {0}");
    // A translation without {0} is shown as it stands, without the mission's own text.
    if (auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, body);
    int tier = mission.level;
    // The lambda may run seconds later, so it holds copies of the text, tier and life instead of
    // the mission, and looks up the canvas and theme only when it runs.
    auto make = [line, tier, life] {
        Canvas* canvas = MainCanvas();
        if (!canvas) {
            Log::Warning("mission toast: no canvas in this scene");
            return;
        }
        // The look the start screen shows: a stored id out of range reads as the first.
        int theme = UITheme::themeID();
        const char* name = TemplateFor(theme);
        auto* go = GameObject::CreateUI(name, canvas->transform());
        layout::Built ui(go->transform());
        ui.Add(theme != 0 ? missionlayout::Missions().toast2 : missionlayout::Missions().toast);
        auto* toast = go->AddComponent<TopToast>();
        toast->bg = ui["bg"]->AddComponent<CanvasGroup>();
        toast->badge = ui.Get<Image>("bg/badge");
        toast->text = ui.Get<Text>("bg/text");
        toast->Push(line, tier, life);
    };
    float now = Time::time();
    // With life 2, a toast asked for at time 10 without delay reserves the screen until 10 + 2 +
    // 0.3 + 0.25 = 12.55. A second one asked for at the same moment waits 2.55 seconds and moves
    // busyUntil to 15.1.
    if (busyUntil > now + delay) delay = busyUntil - now;
    busyUntil = now + delay + life + kSlideTime + kFadeTime;
    if (delay <= 0)
        make();
    else
        DOVirtual::DelayedCall(delay, make);
}

void TopToast::Push(const std::string& line, int level, float life) {
    life_ = life;
    age_ = 0;
    if (text) text->SetText(line);
    // Keeps the badge name within tiers 1 to 3: level 0 loads tier 1, level 5 loads tier 3.
    level = std::clamp(level, 1, 3);
    if (badge) badge->SetSprite(Resources::Load<Sprite>("UI/mission_tier_" + std::to_string(level)));
    Canvas* canvas = Canvas::RootOf(transform()) ? const_cast<Canvas*>(Canvas::RootOf(transform())) : nullptr;
    float top = canvas ? TopEdge(canvas) : 960.0f;
    float bgHeight = 140;
    if (auto* rt = dynamic_cast<RectTransform*>(bg ? bg->transform() : nullptr)) bgHeight = rt->sizeDelta().y;
    // Starts 1.1 heights above the resting place: with top 960 and height 140 that is y 1114.
    transform()->SetLocalPosition({0, top + 1.1f * bgHeight, 0});
    DOLocalMoveY(transform(), top, kSlideTime);
}

void TopToast::FadeOut(std::function<void()> callback, float dt) {
    // A second call does nothing, and its callback is not run.
    if (leaving_) return;
    leaving_ = true;
    // The object may be gone before the fade ends, so it is held weakly; the callback runs in
    // either case.
    WeakRef<GameObject> self(gameObject());
    auto done = [self, callback] {
        if (GameObject* go = self.Get()) Destroy(go);
        if (callback) callback();
    };
    if (bg)
        DOFade(bg, 0, dt)->OnComplete(done);
    else
        done();
}

void TopToast::Update() {
    if (leaving_) return;
    // The age counts from Push, so the slide-in is part of the life.
    age_ += Time::deltaTime();
    bool swipe = false;
    for (const PointerEvent& e : Input::pointerEvents()) {
        if (e.phase == TouchPhase::Began) {
            touching_ = true;
            lastY_ = e.position.y;
        } else if (e.phase == TouchPhase::Moved && touching_) {
            // Each move is measured from the previous one, not from where the touch began: two
            // steps of 6 units do not dismiss the toast, one step of 12 does.
            if (e.position.y - lastY_ > kSwipe) swipe = true;
            lastY_ = e.position.y;
        } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
            touching_ = false;
        }
    }
    if (age_ >= life_ || swipe || Input::GetKeyDown(KeyCode::Y)) FadeOut({}, kFadeTime);
}

}  // namespace emblemix
