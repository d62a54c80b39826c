#pragma once
// A keyboard and an answer row on a canvas, in a fresh world with its own store. Tile taps
// go through the keyboard's hand-off to the daily game controller, which here does what
// a controller does: the slots take the letter and the cursor moves on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/ConfigSave.h"
#include "game/boot/GameData.h"
#include "game/profile/MPrefs.h"
#include "game/boot/SaveClass.h"
#include "game/play/KeyParent.h"
#include "game/play/Keybtn.h"
#include "game/play/ValueParent.h"
#include "game/play/Valuebtn.h"

#include "tests/game/support/TestWorld.h"

namespace keytest {

namespace fs = std::filesystem;
using namespace emblemix;

class KeyWorld : public emblemix::testing::TestWorld {
protected:
    engine::GameObject* canvas = nullptr;
    KeyParent* keys = nullptr;
    ValueParent* values = nullptr;

    KeyWorld() : TestWorld("keys") { streaming.clear(); }

    void SetUp() override {
        TestWorld::SetUp();
        engine::Screen::SetSize(540, 960);
        engine::Random::InitState(7);
        // The tutorial keeps the file's letter order, so the tests know which tile is which.
        KeepFileOrder(true);

        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* v = engine::GameObject::CreateUI("Values", canvas->transform());
        static_cast<engine::RectTransform*>(v->transform())->SetAnchoredPosition({0, 120});
        values = v->AddComponent<ValueParent>();
        auto* k = engine::GameObject::CreateUI("Keys", canvas->transform());
        static_cast<engine::RectTransform*>(k->transform())->SetAnchoredPosition({0, -480});
        keys = k->AddComponent<KeyParent>();
        KeyParent::dailyGameTakeInto = [this](int from, const std::string& value) {
            values->TakeInto(from, value);
            values->ResetNowbtn();
        };
    }

    static void KeepFileOrder(bool on) {
        MPrefs::SetInt("Tutorial Step", on ? 1 : -1);
        GameData::SetPlayingLevel(on ? 1 : 5);
    }

    // A level as the controller starts one: a fresh record, the keyboard, the slots.
    void Start(const std::string& phrase, const std::string& letters) {
        SaveClass::Init();
        std::string answer;
        for (char c : phrase)
            if (c != ' ') answer += c;
        ConfigSave::SetAnswer(answer);
        keys->Init(letters);
        values->Init(phrase);
        values->ResetNowbtn();
        Settle();
    }

    // Long enough for every grow, shrink and flash to end.
    void Settle() { rt->StepFrames(60); }

    Keybtn* Tile(int i) { return keys->Tile(i); }
    Valuebtn* Slot(int i) { return values->Slot(i); }

    static float Scale(engine::Image* img) { return img->transform()->localScale().x; }

    // A real tap at the centre of a graphic, as the pointer would make it.
    void TapAt(engine::Graphic* g) {
        engine::Vector2 p = engine::RectTransformUtility::ScreenCenter(g->rectTransform());
        engine::EventSystem::Get().Process(0, engine::TouchPhase::Began, p);
        engine::EventSystem::Get().Process(0, engine::TouchPhase::Ended, p);
    }
    void TapTile(int i) { TapAt(Tile(i)->colorImg); }
    void TapSlot(int i) {
        Valuebtn* s = Slot(i);
        TapAt(s->IsFilled() ? static_cast<engine::Graphic*>(s->colorImg) : s->keybackImg);
    }

    // The slots' letters as one string, "." for an empty slot.
    std::string Shown() const {
        std::string s;
        for (const auto& l : values->answer_In) s += l.empty() ? "." : l;
        return s;
    }
    const ConfigSave& Record() const { return *SaveClass::saveobj; }
};

}  // namespace keytest
