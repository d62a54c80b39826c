#include "game/play/PictureControl.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "game/boot/GameData.h"
#include "game/boot/RiddlesReader.h"
#include "game/boot/SaveClass.h"
#include "game/i18n/LanguageService.h"
#include "game/play/GameControl.h"
#include "game/play/KeyParent.h"
#include "game/play/ValueParent.h"
#include "game/play/Valuebtn.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/TicketPanel.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"

using namespace engine;

namespace emblemix {


namespace {
// How long the solved row shows before the next riddle comes.
constexpr float kNextDelay = 1.5f;
// Frames to wait for the riddles to be read when the scene is entered straight away.
constexpr int kReadFrames = 120;
}  // namespace

int PictureControl::Count() {
    if (!RiddlesReader::single) return 0;
    RiddlesReader::single->EnsurePictureLanguage(GameData::lang());
    return static_cast<int>(RiddlesReader::single->PictureRiddleList(GameData::lang()).size());
}

std::string PictureControl::TitleText(int level) {
    return Language::LanguageService::Format("PictureTitle", "Picture {0}", std::to_string(level));
}

void PictureControl::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    // The keyboard's tiles answer to this screen, not to a level controller.
    WeakRef<PictureControl> self(this);
    KeyParent::dailyGameTakeInto = [self](int from, const std::string& value) {
        if (PictureControl* p = self.Get()) p->TakeInto(from, value);
    };
    // The tiles and slots record their moves in the level's save record; a riddle is not
    // a level, so there is none while this screen plays.
    SaveClass::saveobj.reset();
}

void PictureControl::OnDestroy() {
    if (single == this) KeyParent::dailyGameTakeInto = nullptr;
    ReleaseSingleton(single, this);
}

void PictureControl::Start() {
    StartCoroutine(Begin());
}

Routine PictureControl::Begin() {
    // Entered without the loading scene the riddles are read a frame or two after the data
    // object starts.
    for (int i = 0; i < kReadFrames && !(RiddlesReader::single && RiddlesReader::single->isPictureRiddlesLoaded()); i++)
        co_await NextFrame{};
    level = std::max(1, MPrefs::GetInt(kLevelKey, 1));
    ShowRiddle();
}

void PictureControl::ShowRiddle() {
    won_ = false;
    if (mask) mask->gameObject()->SetActive(false);
    const bool any = level <= Count();
    if (title) title->SetText(any ? TitleText(level) : "");
    if (endScreen) endScreen->SetActive(!any);
    if (KeysTrans) KeysTrans->gameObject()->SetActive(any);
    if (valueTrans) valueTrans->gameObject()->SetActive(any);
    if (logo) logo->gameObject()->SetActive(any);
    if (!any) {
        Log::Infof("picture mode: all ", Count(), " riddles solved");
        return;
    }
    PictureRiddleValue riddle = GameData::GetPictureRiddles(level);
    std::string phrase;
    for (const std::string& w : riddle.words) phrase += (phrase.empty() ? "" : " ") + w;
    if (logo) logo->SetLogoPicture(riddle.picture);
    if (Expected(KeyParent::single)) KeyParent::single->Init(riddle.keys);
    if (Expected(ValueParent::single)) ValueParent::single->Init(phrase);
    Log::Infof("picture riddle ", level, " : ", riddle.picture);
}

void PictureControl::TakeInto(int from, const std::string& value) {
    ValueParent* vp = Expected(ValueParent::single);
    if (!vp || won_) return;
    vp->TakeInto(from, value);
    vp->ResetNowbtn();
    Check();
}

void PictureControl::Cheat() {
    ValueParent* vp = Expected(ValueParent::single);
    if (!vp || won_ || !Expected(KeyParent::single)) return;
    for (int i = 0; i < vp->Length && vp->count() < vp->Length; i++) {
        if (!KeyParent::single->SearchHint() && !vp->SearchHint()) break;
        vp->GetHint();
        vp->ResetNowbtn();
    }
    Check();
}

void PictureControl::Check() {
    ValueParent* vp = Expected(ValueParent::single);
    if (!vp || won_ || vp->count() != vp->Length) return;
    if (!vp->isCompleted()) {
        vp->CuoWuAnim(0.25f);
        AudioManager::Play("fail");
        return;
    }
    won_ = true;
    vp->iscompleted = true;
    vp->WangChengAnim(0.25f);
    AudioManager::Play("levelclear");
    // The next riddle is stored at once, so leaving now does not replay this one.
    MPrefs::SetInt(kLevelKey, level + 1);
    if (mask) mask->gameObject()->SetActive(true);
    StartCoroutine(NextRiddle());
}

Routine PictureControl::NextRiddle() {
    co_await WaitForSeconds(kNextDelay);
    if (ValueParent::single) ValueParent::single->Reset();
    co_await WaitForSeconds(0.2f);
    if (KeyParent::single) KeyParent::single->Reset();
    co_await WaitForSeconds(0.25f);
    if (ValueParent::single) ValueParent::single->iscompleted = false;
    level++;
    ShowRiddle();
}

void PictureControl::Update() {
    // This screen has no pop-ups: the back key goes home.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        BackToHome();
        return;
    }
    HandleTyping();
}

void PictureControl::HandleTyping() {
    if (won_ || level > Count()) return;
    GameControl::TypeText(Input::inputString());
    if (!Input::GetKeyDown(KeyCode::Backspace)) return;
    // Backspace takes back the last letter in the row.
    ValueParent* vp = ValueParent::single;
    for (int i = vp ? vp->Length - 1 : -1; i >= 0; i--) {
        Valuebtn* slot = vp->Slot(i);
        if (slot && slot->IsFilled() && slot->isActive && !slot->isHint) {
            slot->OnPointerDown();
            break;
        }
    }
}

void PictureControl::BackToHome() {
    AudioManager::Click();
    CutAnim::Go("Start");
}

}  // namespace emblemix
