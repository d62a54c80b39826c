/*
 * Closes a pop-up when the dark mask behind it is tapped, and grows pop-ups in over that mask. The
 * entrances set isopening and clear interact on the shared PanelMask, and the end of the growth
 * reverses both, so a tap counts only once the panel is fully in. ClosePanel then shrinks the
 * target and switches off both it and the mask.
 */
#include "engine/core/RunState.h"
#include "game/panels/PanelMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "game/panels/PanelManager.h"
#include "game/ui/LevelHooks.h"

using namespace engine;

namespace emblemix {

// ---------------------------------------------------------------------------------------
// PanelMask and its entrances

void PanelMask::Awake() {
    engine::ClaimSingleton(instance, this, engine::SingletonRule::FirstStays);
}

void PanelMask::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void PanelMask::OnEnable() {
    // Taps stay off until an entrance finishes and MaskOpening(false) turns them on; enabling the
    // mask alone does not make it closable.
    interact = false;
    if (auto* image = GetComponent<Image>()) {
        image->SetColor(Color::clear());
        DOColor(image, Color{1, 1, 1, 0.8f}, 0.2f);
    }
}

void PanelMask::SetTarget(GameObject* panel) {
    targetPanel = panel;
    if (panel) panel->transform()->SetAsLastSibling();
}

void PanelMask::OnPointerClick(PointerEventData&) {
    ClosePanel(false);
}

void PanelMask::ClosePanel(bool isdestroy) {
    if (!interact || !targetPanel || isopening) return;
    // The daily sign-in panel closes only through its own buttons.
    if (Panel* daily = PanelManager::PanelOf(PanelKind::Daily); daily && daily->gameObject() == targetPanel)
        return;
    // Cleared at once so that a second tap during the 0.25 seconds of shrinking cannot start
    // another close.
    interact = false;
    if (auto* image = GetComponent<Image>()) DOFade(image, 0.0f, 0.25f);
    GameObject* target = targetPanel;
    // The panel or the mask may be destroyed while the tween runs, so the callback holds weak
    // references and checks each by itself. The level pause is lifted in either case.
    WeakRef<PanelMask> self(this);
    WeakRef<Transform> targetRef(target->transform());
    DOScale(target->transform(), 0.0f, 0.25f)->OnComplete([self, targetRef, isdestroy] {
        levelhooks::SetLevelPause(false);
        if (Transform* t = targetRef.Get()) {
            if (isdestroy)
                Destroy(t->gameObject());
            else
                t->gameObject()->SetActive(false);
        }
        if (PanelMask* mask = self.Get()) {
            mask->targetPanel = nullptr;
            mask->gameObject()->SetActive(false);
        }
    });
}

namespace {

void MaskOpening(bool opening) {
    if (PanelMask* m = engine::Optional(PanelMask::instance)) {
        m->isopening = opening;
        m->interact = !opening;
    }
}

void GrowPanel(GameObject* panel, float to, float dt) {
    panel->SetActive(true);
    panel->transform()->SetLocalScale({0, 0, 0});
    // The callback reaches the mask through the shared instance and captures nothing, so it holds
    // no pointer to a mask that may be gone by then.
    DOScale(panel->transform(), to, dt)->SetEase(Ease::OutBack, 1.2f)->OnComplete([] { MaskOpening(false); });
}

void PanelInNow(GameObject* panel, GameObject* mask, float dt) {
    if (!panel) return;
    MaskOpening(true);
    if (mask) {
        mask->transform()->SetSiblingIndex(800);
        mask->SetActive(true);
    }
    // The panel gets a higher index than the mask and is moved after it, so it is drawn in front.
    panel->transform()->SetSiblingIndex(900);
    // The flags are set again because activating the mask runs its OnEnable, and an instance that
    // was not there for the first MaskOpening call may be there now.
    if (PanelMask* m = engine::Optional(PanelMask::instance)) {
        m->isopening = true;
        m->interact = false;
        m->targetPanel = panel;
    }
    GrowPanel(panel, 1.0f, dt);
}

Routine PanelInAtEndOfFrame(WeakRef<GameObject> panel, WeakRef<GameObject> mask) {
    co_await WaitForEndOfFrame();
    // The objects may have been destroyed during the wait: a lost panel cancels the entrance, a
    // lost mask only leaves that part out.
    if (GameObject* p = panel.Get()) PanelInNow(p, mask.Get(), 0.3f);
}

}  // namespace


void UIAnim::Awake() {
    engine::ClaimSingleton(instance, this, engine::SingletonRule::NewestWins);
}

void UIAnim::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void UIAnim::PanelIn(GameObject* panel, GameObject* mask, GameObject* /*coinpanel*/) {
    if (!panel) return;
    // Taps are blocked right away, not at the end of the frame when the growth starts. The wait
    // runs as a coroutine on the mask, so without an active mask the panel grows at once.
    MaskOpening(true);
    if (PanelMask* m = engine::Optional(PanelMask::instance); m && m->isActiveAndEnabled()) {
        m->StartCoroutine(PanelInAtEndOfFrame(panel, mask));
    } else {
        PanelInNow(panel, mask, 0.3f);
    }
}

void UIAnim::PanelIn(GameObject* panel, GameObject* mask) {
    PanelInNow(panel, mask, 0.25f);
}

// This entrance leaves the mask and its target alone and grows to the caller's scale, for a panel
// shown without a mask to close it.
void UIAnim::PanelIn(GameObject* panel, float scale) {
    if (!panel) return;
    panel->transform()->SetSiblingIndex(900);
    panel->SetActive(true);
    panel->transform()->SetLocalScale({0, 0, 0});
    DOScale(panel->transform(), scale, 0.25f)->SetEase(Ease::OutBack, 1.2f);
}

}  // namespace emblemix
