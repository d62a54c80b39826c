#include "game/promo/PushPanelCtrl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADController.h"
#include "game/analytics/FlurryReport.h"
#include "game/promo/PushManager.h"
#include "game/ui/LevelHooks.h"

using namespace engine;

namespace emblemix::PushUtil {

namespace {
// The width the strip's rules are written for: the design canvas. A wider window (a
// landscape one) keeps the strip at this width under the panel instead of spreading it.
constexpr float kDesignWidth = 1080;
constexpr float kGapBelowPanel = 10;
}  // namespace

PushPanelCtrl* PushPanelCtrl::Create(Transform* canvas) {
    GameObject* go = GameObject::CreateUI(kObjectName, canvas);
    go->transform()->SetAsLastSibling();
    auto* rt = static_cast<RectTransform*>(go->transform());
    // Bottom-centred: off the level screen the strip sits where the banner would.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({PanelSettingData::DesignSize->x, PanelSettingData::PanelHeight});
    rt->SetAnchoredPosition({0, 0});
    auto* ctrl = go->AddComponent<PushPanelCtrl>();
    ctrl->canvas = canvas;
    return ctrl;
}

void PushPanelCtrl::Awake() {
    Transform* list = nullptr;
    for (int i = 0; i < transform()->childCount(); i++)
        if (transform()->GetChild(i)->gameObject()->name() == "ContentList") list = transform()->GetChild(i);
    if (!list) list = GameObject::CreateUI("ContentList", transform())->transform();
    static_cast<RectTransform*>(list)->StretchToParent();
    grid = list->gameObject()->GetComponent<GridLayoutGroup>();
    if (!grid) grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    list->gameObject()->SetActive(false);
}

Transform* PushPanelCtrl::content() const {
    return grid ? grid->transform() : nullptr;
}

int PushPanelCtrl::TileCount() const {
    return grid ? grid->transform()->childCount() : 0;
}

bool PushPanelCtrl::OnScreen() const {
    if (!shown_) return false;
    if (!levelhooks::HasLevelController()) return true;
    GameObject* complete = LevelHooks::Current().CompletePanel();
    return complete && complete->activeInHierarchy();
}

void PushPanelCtrl::Show() {
    shown_ = true;
    int tiles = TileCount();
    if (tiles != laidOutFor_) Relayout(tiles);
    Place();
    Update();
}

void PushPanelCtrl::Place() {
    auto* rt = static_cast<RectTransform*>(transform());
    GameObject* complete = levelhooks::HasLevelController() ? LevelHooks::Current().CompletePanel() : nullptr;
    if (!complete || !canvas) return;
    // The panel's lower edge, from its rect rather than its drawn corners, so its opening
    // pop (a scale tween) does not move the strip.
    auto* panel = static_cast<RectTransform*>(complete->transform());
    Vector3 at = panel->localPosition();
    float bottom = at.y - panel->rect().height * panel->pivot().y;
    Transform* parent = panel->parent();
    Vector2 world = parent ? parent->TransformPoint({at.x, bottom}) : Vector2{at.x, bottom};
    // The canvas's local space has its origin at the canvas's pivot; the strip is anchored
    // to the canvas's lower edge.
    float aboveCanvasBottom =
        canvas->InverseTransformPoint(world).y - static_cast<RectTransform*>(canvas)->rect().y;
    // Centred, just below the panel (the strip's pivot is its lower edge).
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({0, aboveCanvasBottom - rt->sizeDelta().y - kGapBelowPanel});
}

void PushPanelCtrl::Relayout(int tiles) {
    laidOutFor_ = tiles;
    auto* rt = static_cast<RectTransform*>(transform());
    float canvasWidth = canvas ? static_cast<RectTransform*>(canvas)->rect().width : kDesignWidth;
    float width = std::min(canvasWidth, kDesignWidth);
    float height = PanelSettingData::PanelHeight;
    Vector2 spacing = PanelSettingData::CellSpacing;
    if (tiles <= 1) {
        width = PanelSettingData::DesignSize->x;
    } else if (tiles == 2) {
        width *= 0.66f;
        spacing.x = width - 440;
    } else if (tiles == 3) {
        width *= 0.78f;
        spacing.x = (width - 660) / 2;
    } else if (tiles == 4) {
        spacing.x = (width - 880) * 0.33f;
    } else {
        height = PanelSettingData::PanelSize->y > 0 ? PanelSettingData::PanelSize->y : height;
        if (PanelSettingData::sizeMode == SizeMode::Auto) spacing.x = PanelSettingData::PanelHeight * 0.1f;
    }
    rt->SetSizeDelta({width, height});
    if (grid) {
        grid->SetCellSize(PanelSettingData::CellSize);
        grid->SetSpacing(spacing);
    }
}

void PushPanelCtrl::SetBannerHidden(bool hidden) {
    if (hidden == bannerHidden_) return;
    bannerHidden_ = hidden;
    if (Optional(ADController::instance)) ADController::instance->SetBannerVisibility(!hidden);
}

void PushPanelCtrl::Update() {
    bool on = OnScreen();
    if (grid && grid->gameObject()->activeSelf() != on) {
        grid->gameObject()->SetActive(on);
        if (on) {
            Place();
            // Each time the strip comes on screen, each of its tiles was shown once more.
            if (Optional(PushManager::instance))
                for (int i = 0; i < TileCount(); i++)
                    PushManager::instance->QueueReport(content()->GetChild(i)->gameObject()->name(),
                                                       PushShow);
        }
    }
    SetBannerHidden(on && TileCount() > 0);
}

void PushPanelCtrl::OnDestroy() {
    // The strip leaves with its scene; the banner comes back with the next one.
    SetBannerHidden(false);
}

// ---------------------------------------------------------------- a single promotion button

void Push::OnClick() {
    if (packageName.empty()) return;
    AndroidUtil::JumpToGoolge(packageName);
    FlurryReport::PushStateReport(PushClick, packageName);
}

}  // namespace emblemix::PushUtil
