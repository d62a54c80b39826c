/*
 * Lets the player pick a look and carries a change through to the screen. In the chooser, taps
 * only move the tick and the pending chosethemeID; OnClickOk is what stores it. The announcement
 * needs no pending choice, since Open works out the one look to offer. Both paths must store the
 * look with SetUItheme before Reload, because the curtain picks its pictures at that moment. Both
 * panels register with PanelManager and then hide themselves, so opening and closing go through
 * it.
 */
#include "game/menus/ThemePanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageService.h"
#include "game/menus/StartGame.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/themes/Themes.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/ui/LevelHooks.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {

namespace {
// Only the presence of this key is tested, never its value.
constexpr const char* kShownKey = "HasShowTheme";

// The new look is stored: the curtain takes its pictures now, so the change itself already
// closes in the new look, then `scene` is built again in it.
void Reload(const char* scene) {
    if (CutAnim* c = CutAnim::Ensure()) {
        c->LoadPic();
        c->LoadScene(scene);
    }
}
}  // namespace

// ------------------------------------------------------------------ chooser

void ThemeChoseBtn::OnPointerClick() {
    AudioManager::Click();
    if (Expected(themePanel)) themePanel->SetChoseID(themeID);
}


void ThemePanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Theme, this);
    gameObject()->SetActive(false);
}

void ThemePanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Theme, this);
    ReleaseSingleton(single, this);
}

// Each opening starts from the stored look, so a choice left unconfirmed last time is dropped. The
// tick is matched by list position here and by themeID in SetChoseID, so the list has to run in
// themeID order from 0.
void ThemePanel::OnEnable() {
    chosethemeID = UITheme::themeID();
    for (size_t i = 0; i < themeChoseBtns.size(); i++)
        if (themeChoseBtns[i]->mark) themeChoseBtns[i]->mark->SetActive(static_cast<int>(i) == chosethemeID);
}

void ThemePanel::SetChoseID(int id) {
    chosethemeID = id;
    for (ThemeChoseBtn* b : themeChoseBtns)
        if (b->mark) b->mark->SetActive(b->themeID == id);
}

void ThemePanel::OnClickOk() {
    AudioManager::Click();
    if (chosethemeID == UITheme::themeID()) {
        ClosePanel();
        return;
    }
    // The local copy keeps the report after Reload independent of the panel's own fields.
    int chosen = chosethemeID;
    UITheme::SetUItheme(chosen);
    Reload("Start");
    UITheme::Report_ChangeUI(chosen);
}

void ThemePanel::SetTheme(int type) {
    UITheme::SetUItheme(type);
    Reload("Start");
}

void ThemePanel::ClosePanel() {
    // Stacked over the settings: the generic close takes it away and grows them back.
    if (Expected(PanelManager::single)) PanelManager::single->CloseActivePanel();
}

// ------------------------------------------------------------------ announcement


bool ThemeChange::IsDue() {
    return !MPrefs::HasKey(kShownKey) && GameDataStore::level() > 10;
}

void ThemeChange::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::ThemeChange, this);
    gameObject()->SetActive(false);
}

void ThemeChange::OnDestroy() {
    PanelManager::Unregister(PanelKind::ThemeChange, this);
    ReleaseSingleton(single, this);
}

// The key is written before anything is shown, so the offer is used up even if the game is killed
// before an answer. IsDue is false from then on and has to be asked first.
void ThemeChange::Open() {
    if (MPrefs::HasKey(kShownKey)) return;
    MPrefs::SetInt(kShownKey, 1);
    // A player on look 1 is offered 0, with "Start/preview_0" and "ThemeOffer0"; on any other look
    // the offer is 1.
    targetTheme = UITheme::themeID() == 1 ? 0 : 1;
    std::string n = std::to_string(targetTheme);
    if (preview) preview->SetSprite(Resources::Load<Sprite>("Start/preview_" + n));
    if (txt) txt->SetText(Language::LanguageService::Localized("ThemeOffer" + n, txt->text()));
    if (Expected(PanelManager::single)) PanelManager::single->OpenThemeChange(0.3f);
}

void ThemeChange::Close() {
    AudioManager::Click();
    MPrefs::SetInt(kShownKey, 1);
    // Declined on the start screen: the screen goes on to what the announcement held back.
    if (Expected(PanelManager::single))
        PanelManager::single->CloseThemeChange(0.3f, [] {
            // Looked up when the callback runs, as the start screen may be absent by then.
            if (StartGame::instance) StartGame::instance->UpdateStep();
        });
}

void ThemeChange::OnClickOK() {
    AudioManager::Click();
    UITheme::SetUItheme(targetTheme);
    UITheme::Report_ChangeUI(targetTheme);
    Reload(levelhooks::HasLevelController() ? "Game" : "Start");
}

}  // namespace emblemix
