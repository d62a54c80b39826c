// "Level": the level select. The objects come from the layout tables of LevelLayouts.cpp;
// this file gives them their behaviours, the two scroll views and the 50 reused level rows.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/RunState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/boot/CSVReader.h"
#include "game/boot/GameData.h"
#include "game/content/LevelSelect.h"
#include "game/content/LevelUpdating.h"
#include "game/profile/GameCommon.h"
#include "game/scenes/LevelLayouts.h"
#include "game/scenes/Scenes.h"
#include "game/ui/ScreenFit.h"
#include "game/audio/AudioManager.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/Palette.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

namespace {

// A list row: a node hung from the top of `content` at row `index`, the table built on it.
layout::Built MakeRow(Transform* content, const std::string& name, int index, layout::Table rows) {
    GameObject* go = GameObject::CreateUI(name, content);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetSizeDelta({1000, levelselect::kRow});
    rt->SetAnchoredPosition({0, -levelselect::kRow * (static_cast<float>(index) + 0.5f)});
    layout::Built row(go->transform());
    row.Add(rows);
    return row;
}

// A vertical list: the viewport clips and scrolls its content, which hangs from its top
// edge and is `rows` rows long plus the room the scroll formulas assume.
ScrollRect* MakeList(GameObject* viewport, Transform* content, int rows) {
    viewport->AddComponent<RectMask2D>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    auto* rt = static_cast<RectTransform*>(content);
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, 0});
    float view = static_cast<RectTransform*>(viewport->transform())->sizeDelta().y;
    // Scroll length = (rows - 7) * 250 + 690, as the formulas expect.
    float length = static_cast<float>(rows - levelselect::kInView) * levelselect::kRow + levelselect::kExtra;
    rt->SetSizeDelta({rt->sizeDelta().x, std::max(view, view + length)});
    scroll->SetContent(rt);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

template <class T>
std::function<void()> On(T* behaviour, void (T::*fn)()) {
    WeakRef<T> self(behaviour);
    return [self, fn] {
        if (T* t = self.Get()) (t->*fn)();
    };
}

// The scene the level select was opened from (the menu, or a level's pause panel).
std::string& CameFrom() {
    static constexpr engine::RunValue<std::string, std::string_view> from{"Start"};
    return from.value();
}

}  // namespace

void RegisterLevelScene() {
    // Once per run: the scene-change event belongs to the run, so a new run subscribes again.
    static constexpr engine::RunValue<bool> watching{false};
    if (!watching) {
        watching = true;
        SceneManager::activeSceneChanged().Add([](Scene* previous, Scene* next) {
            if (!previous || !next || next->name() != "Level" || previous->name() == "Level") return;
            CameFrom() = previous->name();
            // The scene is built before it becomes the active one: its level select learns
            // where it was opened from now.
            if (PageParent::single) PageParent::single->previousScene = CameFrom();
        });
    }
    SceneManager::Register("Level", [] {
        GameData::Ensure();
        AudioManager::Ensure();
        if (CSVReader::LeveldataList->empty()) CSVReader::GetData();
        LevelUpdating::Ensure();

        auto* root = GameObject::CreateUI("LevelCanvas");
        root->AddComponent<Canvas>();
        // Re-chosen at every resize, so drawing and taps follow the window's shape at once.
        root->AddComponent<CanvasScale>();
        root->AddComponent<CameraScript>();
        root->AddComponent<GameCommon>();
        layout::Built ui(root->transform());
        ui.Add(levellayout::Level().screen);

        // The views slide within the design's width: on a wider window the one off to the
        // side must not show.
        ui["Views"]->AddComponent<RectMask2D>();
        // The page view: 50 level rows, reused for every package.
        auto* pages = ui["Views/PageView"]->AddComponent<PageControl>();
        pages->scroll = MakeList(ui["Views/PageView/List"], ui.At("Views/PageView/List/content"), pages->num);
        auto lockSprite = gameart::RoundButton(gameart::Icon::Lock, palette::Face::Spent);
        for (int k = 0; k < pages->num; k++) {
            layout::Built row = MakeRow(ui.At("Views/PageView/List/content"), "level" + std::to_string(k + 1), k, levellayout::Level().levelRow);
            auto* b = row.root()->gameObject()->AddComponent<LevelButton>();
            b->leveltxt = row.Get<Text>("card/leveltxt");
            b->riddletxt = row.Get<Text>("card/riddletxt");
            b->state = row.Get<Image>("card/state");
            b->updateTag = row["card/updateTag"];
            b->lockSprite = lockSprite;
            b->likeSprite = gameart::Thumb(true, true);
            b->dislikeSprite = gameart::Thumb(false, true);
            b->freezed = true;
            row.Get<Button>("card")->onClick.Add(On(b, &LevelButton::OnClick));
            pages->btnList.push_back(b);
        }
        ui.Get<Button>("Views/PageView/Left")->onClick.Add(On(pages, &PageControl::LeftPage));
        ui.Get<Button>("Views/PageView/Right")->onClick.Add(On(pages, &PageControl::RightPage));

        // The package view: one row per package, made when it starts.
        auto* packages = ui["Views/PackageView"]->AddComponent<PageParent>();
        packages->content = ui.At("Views/PackageView/content");
        packages->scroll =
            MakeList(ui["Views/PackageView"], packages->content, levelselect::PackageCount(GameData::GetLevelCount()));
        packages->previousScene = CameFrom();
        packages->pageControl = pages;
        packages->title_Package = ui["TopBar/title_Package"];
        packages->title_Level = ui["TopBar/title_Level"];
        packages->pagebtn = [](Transform* content) {
            int index = content->childCount();
            layout::Built row = MakeRow(content, "package" + std::to_string(index + 1), index, levellayout::Level().packageRow);
            auto* b = row.root()->gameObject()->AddComponent<PageButton>();
            b->pageTitle = row.Get<Text>("card/pageTitle");
            b->jindu = row.Get<Text>("card/jindu");
            b->jinduBar = row["card/jinduBar"];
            b->jinduvalue = row.Get<Image>("card/jinduBar/fill");
            b->lockimg = row["card/lockimg"];
            b->updateTag = row["card/updateTag"];
            row.Get<Button>("card")->onClick.Add(On(b, &PageButton::OnClick));
            return row.root()->gameObject();
        };
        ui.Get<Button>("TopBar/BackBtn")->onClick.Add(On(packages, &PageParent::Back));
        scenekit::LocalizeAll(root);
    });
}

}  // namespace emblemix
