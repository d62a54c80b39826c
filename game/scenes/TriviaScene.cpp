// "Trivia": the daily challenge's quiz. The objects come from the layout tables of
// game/trivia/TriviaLayouts.cpp; this file gives them their behaviours and callbacks.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/boot/GameData.h"
#include "game/profile/GameCommon.h"
#include "game/rewards/CoinPanel.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/Scenes.h"
#include "game/trivia/Trivia.h"
#include "game/trivia/TriviaLayouts.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/ui/GameSceneArt.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "game/ui/SceneKit.h"

namespace emblemix {

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::WeakRef;

}  // namespace

namespace scenebuild {

// Builds the end panel from its layout table and fills in the component's fields by node path, so
// a node renamed in the table must be renamed here too. SetPoint fills the stars and texts later,
// before the panel is opened.
EndPanel* BuildEndPanel(Transform* panels) {
    layout::Built ui = panelkit::BuildPanel(panels, trivialayout::Trivia().endPanel);
    GameObject* root = ui.root()->gameObject();
    auto* end = root->AddComponent<EndPanel>();
    end->rewardText = ui.Get<Text>("rewardLine/rewardText");
    // The nodes star0 to star2 go to slots 0 to 2, and SetPoint lights them from slot 0 upwards.
    for (int i = 0; i < 3; i++) end->stars[i] = ui.Get<Image>("star" + std::to_string(i));
    end->star_Normal = engine::Resources::Load<engine::Sprite>("UI/star");
    end->star_Grey = engine::Resources::Load<engine::Sprite>("UI/star_grey");
    end->ribbon = ui.Get<Image>("ribbon");
    end->ribbon_normal = gameart::TitleRibbon(0);
    end->ribbon_grey = gameart::TitleRibbon(2);
    end->centerSqur = ui.Get<Text>("centerSqur");
    end->adGroup = ui["adGroup"];
    end->collect = ui["collect"];
    WeakRef<EndPanel> self(end);
    // Both collect buttons share this handler, as OnEnable shows either the single button or the
    // pair with the video. The weak reference makes a late tap do nothing once the panel is gone.
    auto collect = [self] {
        if (EndPanel* p = self.Get()) p->Collect();
    };
    ui.Get<Button>("collect")->onClick.Add(collect);
    ui.Get<Button>("adGroup/collect")->onClick.Add(collect);
    ui.Get<Button>("adGroup/adbtn")->onClick.Add([self] {
        if (EndPanel* p = self.Get()) p->WatchAds();
    });
    // The route ties the video's reward to this panel. The reason must be the one WatchAds passes,
    // or the finished video would not reach RewardPanelIn.
    AdRewardRoutes::Route route;
    route.reward = [self] {
        if (EndPanel* p = self.Get()) p->RewardPanelIn();
    };
    AdManager::Routes().Register(end, reward_reason::kDailyEndPanel, std::move(route));
    // The quiz ends only through this panel: the back key does not close it.
    root->GetComponent<Panel>()->easytoClose = false;
    // Activation comes after the fields and callbacks are set. It does not leave the panel on
    // show: EndPanel::Awake registers it and switches the object off again.
    root->SetActive(true);
    return end;
}

// Adds the countdown display at the path clockAt and the time-up banner at failText. Only the
// banner is returned, because the countdown finds its display through Clock::single.
FailTextAnim* AddTimer(layout::Built& screen, const std::string& clockAt) {
    auto* clock = screen[clockAt]->AddComponent<Clock>();
    clock->text = screen.Get<Text>(clockAt + "/text");
    auto* fail = screen["failText"]->AddComponent<FailTextAnim>();
    fail->textImg = screen.Get<Image>("failText/textImg");
    fail->label = screen.Get<Text>("failText/Label");
    return fail;
}

}  // namespace scenebuild

void RegisterTriviaScene() {
    engine::SceneManager::Register("Trivia", [] {
        GameData::Ensure();
        AudioManager::Ensure();
        CutAnim::Ensure();
        auto* root = scenekit::CreateCanvas("TriviaCanvas");
        root->AddComponent<GameCommon>();
        Transform* canvas = root->transform();
        layout::Built screen(canvas);
        screen.Add(trivialayout::Trivia().screen);

        FailTextAnim* fail = scenebuild::AddTimer(screen, "clockTime");

        // The order matters here: the panels are created first, then the HighSorting node is
        // added, and CoinPanel::Create looks that node up, so it must come last.
        PanelManager* manager = PanelManager::Create(canvas);
        scenebuild::BuildEndPanel(manager->transform());
        screen.Add(trivialayout::Trivia().overPanels);
        CoinPanel::Create(screen.At("CoinSlot"), screen.At("HighSorting"), {0, 0});

        // The controller reads its question file when it wakes, so its fields come first.
        GameObject* quizObject = GameObject::CreateUI("Quiz", canvas);
        // Kept inactive while it is wired: Awake also resets the banner through failText, which
        // would be skipped if the field were still null.
        quizObject->SetActive(false);
        auto* quiz = quizObject->AddComponent<TriviaChontrol>();
        quiz->questionJindu = screen.Get<Text>("questionJindu");
        quiz->QuestionText = screen.Get<Text>("QuestionCard/QuestionText");
        quiz->Picture = screen["QuestionCard/Picture"];
        quiz->clockTime = screen["clockTime"];
        quiz->failText = fail;
        // Option k becomes slot k of OptionsList. Slots stay fixed on screen; ReadQuestion
        // shuffles the texts among them.
        for (int k = 0; k < 3; k++) {
            std::string path = "Option" + std::to_string(k);
            auto* o = screen[path]->AddComponent<Option>();
            o->optionText = screen.Get<Text>(path + "/Label");
            // The same node carries both the button and its image, so changing this sprite
            // recolours the whole button.
            o->optionBtn = screen.Get<Image>(path);
            o->hintMark = screen[path + "/hintMark"];
            o->rightMark = screen[path + "/rightMark"];
            o->wrongMark = screen[path + "/wrongMark"];
            // Blue is the unanswered look, green the right answer and red a wrong choice.
            o->blue = gameart::PillButton(palette::Pill::Tool);
            o->green = gameart::PillButton(palette::Pill::Go);
            o->red = gameart::PillButton(palette::Pill::Stop);
            WeakRef<Option> self(o);
            screen.Get<Button>(path)->onClick.Add([self] {
                if (Option* op = self.Get()) op->OnClickOption();
            });
            quiz->OptionsList[k] = o;
        }
        screen.Get<Button>("HomeBtn")->onClick.Add([] {
            if (engine::Expected(TriviaChontrol::single)) TriviaChontrol::single->BackToHome();
        });
        // All fields and the three option slots are filled by now, so the controller can wake,
        // load its questions and start the quiz.
        quizObject->SetActive(true);
    });
}

}  // namespace emblemix
