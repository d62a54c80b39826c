/*
 * Shows a level picture enlarged and lays out the enlarged view. Releasing a press on a picture
 * hands its sprite to the PicSize on the `shower` object, which sets the picture and level title
 * and opens itself through the panel kit. Becoming active triggers the layout for the screen's
 * height / width, and a tap closes the view again through PanelMask.
 */
#include "game/play/PictureView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/GameControl.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"

using namespace engine;

namespace emblemix {

void PictrueClick::OnPointerDown(PointerEventData&) {}

void PictrueClick::OnPointerUp(PointerEventData&) {
    auto* own = gameObject()->GetComponent<Image>();
    PicSize* view = shower ? shower->GetComponent<PicSize>() : nullptr;
    if (!own || !own->sprite() || !view) return;
    view->Show(own->sprite());
}

// The cast comes before the division, so the ratio keeps its fraction. A width of 0 gives ratio 0,
// which picks the shorter frame.
void PicSize::OnEnable() { Apply(Screen::width() > 0 ? static_cast<float>(Screen::height()) / Screen::width() : 0); }

// The taller frame needs a ratio above about 1.9: 2340 x 1080 gives 2.17 and takes it, 1920 x 1080
// gives 1.78 and does not.
void PicSize::Apply(float r) {
    ratio = r;
    auto place = [](RectTransform* t, Vector2 at) {
        if (t) t->SetAnchoredPosition(at);
    };
    auto size = [](RectTransform* t, Vector2 s) {
        if (t) t->SetSizeDelta(s);
    };
    auto* self = static_cast<RectTransform*>(transform());
    // Screens of about 2:1 and taller have room for the taller frame.
    if (2 - ratio < 0.1f) {
        size(whiteback, {954, 1010});
        size(framework, {992, 1063});
        place(lefttext, {-178, -435});
        place(righttext, {178, -435});
        self->SetAnchoredPosition({0, 80});
    } else {
        size(whiteback, {954, 908});
        size(framework, {992, 948});
        self->SetAnchoredPosition({0, 110});
        place(lefttext, {-178, -410});
        place(righttext, {169, -410});
    }
}

// Without a picture or mask nothing happens, not even the click sound.
void PicSize::Show(const std::shared_ptr<Sprite>& sprite) {
    if (!picture || !mask) return;
    AudioManager::Click();
    picture->SetSprite(sprite);
    if (levelText && GameControl::single)
        levelText->SetText(GameControl::LevelTitleText(GameControl::single->state.level));
    panelkit::OpenNotice(gameObject(), mask);
    Log::Info("the picture shows enlarged");
}

bool PicSize::isOpen() const { return gameObject()->activeInHierarchy(); }

void PicSize::Close() {
    if (PanelMask* m = engine::Expected(PanelMask::instance)) m->ClosePanel(false);
}

void PicSize::OnPointerClick(PointerEventData&) {
    AudioManager::Click();
    Close();
}

void PicSize::OnDestroy() { PanelManager::RemoveBackKeyTaker(this); }

}  // namespace emblemix
