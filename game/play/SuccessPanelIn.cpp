// The special level's complete-panel entrance (UIAnim's SuccessPanelIn), defined with the
// level screen it drives.
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/ConfigSave.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/play/GameControl.h"
#include "game/play/Letter.h"
#include "game/play/SpecialPanel.h"
#include "game/play/SuccessPanel.h"
#include "game/play/Tutorial.h"
#include "game/profile/GameCommon.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/audio/AudioManager.h"

namespace emblemix {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::WaitForSeconds;

// The aspect is height over width. Portrait 16:9 (1.78) and anything taller give 1; below that the
// scale falls in a straight line to 0.75 at 4:3. An aspect of 1.5 gives g = -0.278, so 1 - 0.625 *
// 0.25 = 0.84.
float UIAnim::PanelScale(float aspect) {
    float g = aspect - 1.7777778f;
    // Never below 4:3's 0.75: the canvas already fits wider windows by their height, and the
    // rule would shrink a landscape window's panel to a stamp.
    return g < -0.01f ? std::max(0.75f, 1 - (g / -0.44444442f * 0.25f)) : 1.0f;
}

// Up to six characters keep full size. Longer rows shrink in proportion to their length: 8
// characters give 0.81 and 13 give 0.5.
float UIAnim::LetterScale(int length) {
    return length > 6 ? 6.5f / static_cast<float>(length) : 1.0f;
}

namespace {

// The tile and its glyph keep their own colours (the glyph is drawn text, not a white
// sprite); only their opacity comes in.
void SetAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    Color c = g->color();
    g->SetColor({c.r, c.g, c.b, a});
}

}  // namespace

// One coroutine paces the whole entrance: the awaits separate the stages, and tweens begun in one
// stage may still run in the next. The escape flag and the controller's buttons are switched off
// during set-up and come back only at the end, so an early exit added in between has to restore
// them too.
engine::Routine UIAnim::SuccessPanelIn(GameObject* panel, GameObject* nextbtn, GameObject* adbtn, engine::Image* slider,
                                       engine::Text* text, int level, Transform* wordPos, GameObject* title) {
    GameControl* gc = engine::Expected(GameControl::single);
    if (!gc || !panel) co_return;
    auto* success = panel->GetComponent<SuccessPanel>();

    // 1. Set-up.
    if (nextbtn) {
        Transform* nt = nextbtn->transform();
        Vector3 p = nt->localPosition();
        // The test on x keeps a replay from shifting the button twice: from 0 it moves to -210,
        // and a button already at -210 stays there.
        if (p.x > -10) nt->SetLocalPosition({p.x - 210, p.y, p.z});
    }
    gc->state.escape = false;
    if (nextbtn) nextbtn->SetActive(false);
    if (adbtn) adbtn->SetActive(false);

    const int per = CostTest::GetBoxRewardPer();
    const int b = GameControl::bonus();
    // The count and fill from before this solve are shown first; the target and end count wait for
    // stage 4.
    SuccessPanel::Bar bar = SuccessPanel::BarFor(b, per, GameControl::isGetBonus, true);
    if (text) text->SetText(SuccessPanel::BarLabel(bar.startCount, per));
    if (slider) slider->SetFillAmount(bar.startFill);

    if (CoinPanel* coins = engine::Optional(CoinPanel::single)) {
        coins->SetHighSorting();
        if (coins->button) coins->button->SetInteractable(false);
    }
    gameObject()->SetActive(true);

    // The size follows the first row of the phase, not the whole answer. Without a phase the
    // length is 0, which gives the full scale of 1.
    const float ss = LetterScale(
        gc->state.phase.empty() ? 0 : static_cast<int>(ConfigSave::CharCount(gc->state.phase[0])));
    std::vector<Letter*> letters;
    if (wordPos && gc->settings.keybtnPref) {
        const std::vector<std::string> chars = ConfigSave::SplitChars(gc->state.answer);
        // Bounded by both lengths, so an answer with fewer characters than the level's length
        // can't be read past its end.
        for (int i = 0; i < gc->state.leng && i < static_cast<int>(chars.size()); i++) {
            GameObject* tile = Instantiate(gc->settings.keybtnPref, wordPos);
            auto* letter = tile ? tile->GetComponentInChildren<Letter>(true) : nullptr;
            if (!letter) continue;
            letter->InitLetter(chars[static_cast<size_t>(i)]);
            letter->valuenum = i;
            letter->type = "";
            letter->SetTransform(ss * 112, ss * 117, gc->state.leng, gc->state.phase, 9);
            tile->transform()->SetSiblingIndex(1000);
            tile->transform()->SetLocalScale(Vector3::one());
            // Tiles are built hidden, so the word can be laid out as a whole before stage 2
            // reveals it one tile at a time.
            tile->SetActive(false);
            letters.push_back(letter);
        }
        SuccessPanel::FitWordIn(wordPos);
    }

    // Whatever grew the panel gives way to the entrance's own pop.
    engine::DOTween::Kill(panel->transform());
    panel->transform()->SetLocalScale(Vector3::zero());
    // No button under the controller reacts while the panel animates. Stage 6 turns them back on,
    // except when a coin box follows.
    if (success) success->SetInteractableUnderController(false);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // A window of zero width would divide by zero, so it counts as 16:9. The pop lasts 0.35
    // seconds and the wait below 0.3, so the word starts just before the panel settles.
    engine::DOScale(panel->transform(), PanelScale(w > 0 ? h / w : 1.7777778f), 0.35f)->SetEase(Ease::OutBack, 1.2f);
    co_await WaitForSeconds(0.3f);

    // 2. The word, letter by letter, a star on each.
    AudioManager::Play("levelclear");
    for (Letter* l : letters) {
        // The Letter may sit on a child of the tile, so climb until the object directly under
        // wordPos is found; that one is shown and scaled.
        GameObject* tile = l->transform() == wordPos ? nullptr : l->gameObject();
        while (tile && tile->transform()->parent() != wordPos) tile = tile->transform()->parent()->gameObject();
        if (!tile) continue;
        tile->SetActive(true);
        Transform* tt = tile->transform();
        tt->SetLocalScale({5, 5, 5});
        SetAlpha(l->letter, 0);
        SetAlpha(l->keyText, 0);
        // Each tile drops from five times its size to slightly over its row scale, for example 1.1
        // for six letters and 0.89 for eight.
        engine::DOScale(tt, ss * 1.1f, 0.4f)->SetEase(Ease::OutCubic);
        if (l->letter) engine::DOFade(l->letter, 1.0f, 0.4f)->SetEase(Ease::OutCubic);
        // The star is spawned when the fade completes, 0.4 seconds later. Weak references let the
        // callback do nothing if the animation or the letter has been destroyed by then.
        engine::WeakRef<UIAnim> self(this);
        engine::WeakRef<Letter> glyph(l);
        auto spawn = [self, glyph, wordPos] {
            UIAnim* a = self.Get();
            Letter* g = glyph.Get();
            if (!a || !g || !a->star) return;
            GameObject* s = Instantiate(a->star, wordPos);
            if (!s) return;
            s->transform()->SetPosition(g->keyText ? g->keyText->transform()->position() : g->transform()->position());
            s->transform()->SetLocalScale(Vector3::one());
            s->SetActive(true);
            // A sparkle: it leaves the letter readable again.
            if (auto* img = s->GetComponent<engine::Image>()) engine::DOFade(img, 0.0f, 0.5f)->SetDelay(0.3f);
        };
        if (l->keyText)
            engine::DOFade(l->keyText, 1.0f, 0.4f)->SetEase(Ease::OutCubic)->OnComplete(spawn);
        else
            spawn();
        // Shorter than the 0.4 second drop, so neighbouring letters overlap. With the wait after
        // the loop, the title starts 0.3 seconds after the last letter began to fall.
        co_await WaitForSeconds(0.1f);
    }
    co_await WaitForSeconds(0.2f);

    // 3. The title.
    AudioManager::Play(sound);
    if (title) engine::DOPunchScale(title->transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 1, 5)->SetEase(Ease::InQuad);
    co_await WaitForSeconds(0.2f);

    // 4. The bar towards the next coin box.
    if (GameControl::isGetBonus && slider) {
        // Each frame closes a share of the remaining gap, about a twelfth at 60 frames a second.
        // The cap of 1 stops a frame longer than 0.2 seconds from overshooting. This approach
        // slows down near its goal, so the loop ends within 0.01 and the exact target is set
        // afterwards.
        while (std::fabs(slider->fillAmount() - bar.target) >= 0.01f) {
            float fill = slider->fillAmount();
            fill += (bar.target - fill) * std::min(1.0f, 5.0f * engine::Time::deltaTime());
            slider->SetFillAmount(fill);
            co_await engine::NextFrame{};
        }
        slider->SetFillAmount(bar.target);
        if (text) text->SetText(SuccessPanel::BarLabel(bar.endCount, per));
    }

    // 5. The buttons.
    const int step = tutorial::Step();
    // The offer needs a loaded video and a player outside the early tutorial: step 3 on level 2
    // gets none, while step -1 or level 3 may.
    const bool video = (step < 0 || step > 3 || level > 2) && rewardedvideo::IsRewardedVideoLoaded();
    auto* next = nextbtn ? nextbtn->GetComponent<emblemix::nextbtn>() : nullptr;
    if (video) {
        if (adbtn) adbtn->SetActive(true);
        if (next) next->State_x();
    } else {
        if (adbtn) adbtn->SetActive(false);
        if (next) next->State_normal();
        if (nextbtn) {
            // With no offer beside it, the button returns to the middle, undoing the shift made in
            // set-up.
            Vector3 p = nextbtn->transform()->localPosition();
            nextbtn->transform()->SetLocalPosition({0, p.y, p.z});
        }
    }
    if (nextbtn) {
        // Scaled to zero before it is activated, so it never shows at full size ahead of its
        // growth.
        nextbtn->transform()->SetLocalScale(Vector3::zero());
        nextbtn->SetActive(true);
        auto grow = engine::DOScale(nextbtn->transform(), 1.0f, 0.3f);
        if (video && adbtn && adbtn->transform()->childCount() > 0) {
            Transform* attention = adbtn->transform()->GetChild(0);
            // The pulse on the offer's first child starts only once the next button has grown,
            // then swings between its own scale and 1.12 without end.
            grow->OnComplete([attention] {
                attention->gameObject()->SetAmbient(true);
                engine::DOScale(attention, 1.12f, 0.4f)->SetLoops(-1, engine::LoopType::Yoyo)->SetAmbient();
            });
        }
    }
    gc->ShowInterAd();

    // 6. The coin box when this solve completed one, else the buttons again.
    auto* special = panel->GetComponent<SpecialPanel>();
    // With 5 solves per box, a count of 10 is due and 11 is not. The test on per avoids a modulo
    // by zero. A count of 0 also passes, so hasReward has to hold as well.
    const bool boxDue = per > 0 && b % per == 0;
    if (!special || !special->hasReward || !boxDue) {
        if (success) success->SetInteractableUnderController(true);
    } else {
        // The controller's buttons are still off on this path; this coroutine doesn't turn them
        // back on.
        special->StartCoinBox(CostTest::GetBoxRewardCount());
    }
    gc->state.escape = true;
}

}  // namespace emblemix
