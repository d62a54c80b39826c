/*
 * Runs the intro of a special level: a banner that grows and shrinks, then a tip about the answer
 * cursor until the player has dismissed it once. PlayIntro calls Anim on the scene's Special,
 * which wakes its object and starts Intro. When the banner has shrunk, a tween callback either
 * hides the object or goes on to ShowTips, and WaitForDismiss then polls input, records the
 * dismissal in the profile and hides everything. The texts come from tables by language, with
 * English as the fallback.
 */
#include "game/play/SpecialLevels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Text.h"
#include "game/profile/MPrefs.h"
#include "game/audio/AudioManager.h"

namespace emblemix {

using engine::Ease;
using engine::Vector3;


const std::map<std::string, std::string>& Special::special_lang() {
    static const std::map<std::string, std::string> texts = {
        {"English",
         "Look at the picture and guess the word.|You get <color=#bc2800>coins</color> when you type "
         "the right answer."},
        {"Spanish",
         "Mira la imagen y adivina la palabra.|Ganarás <color=#bc2800>monedas</color> si escribes "
         "la respuesta correcta."},
        {"Portuguese",
         "Veja a imagem e adivinhe a palavra.|Você ganha <color=#bc2800>moedas</color> se digitar "
         "a resposta certa."},
    };
    return texts;
}

const std::map<std::string, std::vector<std::string>>& Special::textDic() {
    static const std::map<std::string, std::vector<std::string>> texts = {
        {"English", {"In special levels, this cursor jumps to a random empty square."}},
        {"Spanish", {"En los niveles especiales, este cursor aparece al azar en cualquier casilla vacía."}},
        {"Portuguese", {"Nos níveis especiais, este cursor aparece ao acaso em qualquer casa vazia."}},
    };
    return texts;
}

// The English entry must stay in the table: at() throws when the key is missing, and this is the
// fallback for unknown languages.
std::string Special::DescriptionFor(const std::string& lang) {
    auto it = special_lang().find(lang);
    return it != special_lang().end() ? it->second : special_lang().at("English");
}

// A language whose list is empty counts as missing, so front() is taken from the English list,
// which must hold at least one text.
std::string Special::TipFor(const std::string& lang) {
    auto it = textDic().find(lang);
    if (it == textDic().end() || it->second.empty()) it = textDic().find("English");
    return it->second.front();
}

void Special::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    // Built shown so it wakes with the scene; it shows when a special level starts.
    gameObject()->SetActive(false);
    // Before any language is applied: the first sentence alone.
    const std::string english = special_lang().at("English");
    special = english.substr(0, english.find('|'));
    onLanguageChanged(MPrefs::GetLanguage());
}

void Special::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

// `special` keeps its '|' separator; the swap to a line break is done on a copy for the label. If
// the lookup throws, the former description and label stay as they were.
void Special::onLanguageChanged(const std::string& lang) {
    try {
        special = DescriptionFor(lang);
    } catch (const std::exception& e) {
        engine::Log::Errorf("On Special string changed failed: ", e.what());
        return;
    }
    if (specialText) {
        std::string lines = special;
        for (char& c : lines)
            if (c == '|') c = '\n';
        specialText->SetText(lines);
    }
}

// Awake left the object inactive, so it is switched on before the coroutine is started on it.
void Special::Anim() {
    gameObject()->SetActive(true);
    AudioManager::Play("speciallevel");
    StartCoroutine(Intro());
}

engine::Routine Special::Intro() {
    if (Mask) Mask->SetActive(true);
    if (panel) {
        panel->transform()->SetLocalScale(Vector3::zero());
        panel->SetActive(true);
        engine::DOScale(panel->transform(), 1.0f, 0.5f)->SetEase(Ease::OutBack, 1.2f);
    }
    // The growth takes 0.5 s of this wait, which leaves the full-size banner about 0.3 s before it
    // shrinks.
    co_await engine::WaitForSeconds(0.8f);
    if (!panel) co_return;
    // The tween's callback can run after this object is gone, so it holds a weak reference and
    // gives up when that is empty.
    engine::WeakRef<Special> self(this);
    engine::DOScale(panel->transform(), 0.0f, 0.5f)->SetEase(Ease::InCubic)->OnComplete([self] {
        Special* s = self.Get();
        if (!s) return;
        if (MPrefs::GetInt(kTipsKey) == 1) {
            s->gameObject()->SetActive(false);
        } else {
            engine::Log::Info("1");
            s->StartTips();
        }
    });
}

// Reached from the banner's tween callback while kTipsKey is not yet 1.
void Special::StartTips() {
    ShowTips();
}

void Special::ShowTips() {
    if (showmask) {
        showmask->SetActive(true);
        if (answerRow) {
            // Over the answer row, wherever the window's shape put it.
            Vector3 p = showmask->transform()->position();
            showmask->transform()->SetPosition({answerRow->position().x, answerRow->position().y, p.z});
        }
    }
    if (tipsText) tipsText->SetText(TipFor(MPrefs::GetLanguage()));
    if (Tips) Tips->SetActive(true);
    engine::Log::Info("### Step 1");
    tipShowing_ = true;
    StartCoroutine(WaitForDismiss());
}

// Polls in short waits until a key or a moving pointer ends the tip. The profile key is written
// here, at the dismissal, so a tip that was shown but not dismissed comes up again at the next
// intro.
engine::Routine Special::WaitForDismiss() {
    while (true) {
        co_await engine::WaitForSeconds(0.008f);
        // Any key, or a finger that moves; a tap that stays put is not enough.
        bool key = !engine::Input::inputString().empty();
        // The scan starts at 1, leaving out key code 0, and stops at the first key found down.
        for (int k = 1; !key && k < static_cast<int>(engine::KeyCode::Count); k++)
            key = engine::Input::GetKeyDown(static_cast<engine::KeyCode>(k));
        bool moved = false;
        for (const engine::PointerEvent& e : engine::Input::pointerEvents())
            if (e.phase == engine::TouchPhase::Moved) moved = true;
        if (!key && !moved) continue;
        // The banner and its cover were left active under the tip, so they are hidden here
        // together with the tip and its strip.
        for (engine::GameObject* go : {showmask, panel, Mask, Tips})
            if (go) go->SetActive(false);
        tipShowing_ = false;
        MPrefs::SetInt(kTipsKey, 1);
        gameObject()->SetActive(false);
        co_return;
    }
}

namespace speciallevels {

void PlayIntro() {
    if (engine::Expected(Special::single)) Special::single->Anim();
}

}  // namespace speciallevels

}  // namespace emblemix
