// The loading scene: title, a progress bar on a rounded track and the percentage.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/boot/GameData.h"
#include "game/boot/LoadAB.h"
#include "game/ui/SceneKit.h"
#include "game/scenes/Scenes.h"

using namespace engine;

namespace emblemix {

void RegisterLoadABScene() {
    SceneManager::Register(LoadAB::kSceneName, [] {
        using namespace scenekit;
        auto* root = CanvasWithBackground("LoadCanvas", Color::FromBytes(0x1e, 0x2a, 0x44));
        Transform* ui = root->transform();

        auto* title = AddText(ui, "Title", "Emblemix", 150, {0, 260}, {1000, 220}, Color::white());
        title->SetFontStyle(Text::FontStyle::Bold);
        AddText(ui, "Tagline", "Pictures and words", 54, {0, 110}, {1000, 90},
                Color::FromBytes(0xa9, 0xb8, 0xdc));

        auto* track = GameObject::CreateUI("BarTrack", ui);
        Place(track, {0, -520}, {800, 64});
        auto* trackImage = track->AddComponent<Image>();
        trackImage->SetSprite(Resources::Load<Sprite>("UI/bar_track"));
        trackImage->SetType(Image::Type::Sliced);
        trackImage->SetRaycastTarget(false);

        auto* fill = GameObject::CreateUI("fillbar", track->transform());
        Place(fill, {0, 0}, {788, 52});
        auto* fillImage = fill->AddComponent<Image>();
        fillImage->SetSprite(Resources::Load<Sprite>("UI/bar_fill"));
        fillImage->SetType(Image::Type::Filled);
        fillImage->SetFillMethod(Image::FillMethod::Horizontal);
        fillImage->SetFillOrigin(Image::Left);
        fillImage->SetFillAmount(0);
        fillImage->SetRaycastTarget(false);

        auto* percent = AddText(ui, "loadProgress", "0%", 56, {0, -610}, {600, 90}, Color::white());
        AddText(ui, "Hint", "Loading…", 44, {0, -440}, {800, 70}, Color::FromBytes(0xa9, 0xb8, 0xdc));

        GameData::Ensure();
        // The ad objects of the run start with the loading scene, as the SDK does on a phone.
        AdManager::EnsureAdObjects();
        auto* loaderGo = GameObject::Create("LoadAB");
        auto* loader = loaderGo->AddComponent<LoadAB>();
        loader->fillbar = fillImage;
        loader->loadProgress = percent;
    });
}

}  // namespace emblemix
