// The loading scene: title, a progress bar on a rounded track and the percentage.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/boot/GameData.h"
#include "game/boot/LoadAB.h"
#include "game/promo/PushManager.h"
#include "game/scenes/GameLayouts.h"
#include "game/scenes/Scenes.h"
#include "game/ui/Decor.h"
#include "game/diagnostics/Diagnostics.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

namespace {

// Reads the sound clips into the resource cache one a frame while the bar fills, so the
// first screen's build (where the audio manager wakes) reads none of them.
class SoundsAhead : public Behaviour {
public:
    void Update() override {
        if (!AudioManager::LoadClipAhead(next_++)) SetEnabled(false);
    }

private:
    size_t next_ = 0;
};

}  // namespace

void RegisterLoadABScene() {
    SceneManager::Register(LoadAB::kSceneName, [] {
        auto* root = scenekit::CreateCanvas("LoadCanvas");
        layout::Built ui(root->transform());
        ui.Add(gamelayout::Game().loading);

        GameData::Ensure();
        // Test builds show their diagnostics from the first screen on.
        diagnostics::Ensure();
        ui["Spinner"]->AddComponent<ProgressImg>();
        // The ad objects of the run start with the loading scene, as the SDK does on a phone.
        AdManager::EnsureAdObjects();
        // The cross-promotion object loads its configuration from the start and follows
        // every scene change from here on.
        PushUtil::PushManager::Ensure();
        auto* loaderGo = GameObject::Create("LoadAB");
        auto* loader = loaderGo->AddComponent<LoadAB>();
        loaderGo->AddComponent<SoundsAhead>();
        loader->fillbar = ui.Get<Image>("BarTrack/fillbar");
        loader->loadProgress = ui.Get<Text>("loadProgress");
    });
}

}  // namespace emblemix
