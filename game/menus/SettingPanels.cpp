/*
 * Drives the settings panel with its sound switches, the language chooser and the star rating. The
 * three panels claim their singleton slot and register under their kind in Awake, undo both in
 * OnDestroy, and leave showing and closing to PanelManager. Choices live in MPrefs, which the
 * switches read back after a flip. Confirming another language reloads the active scene, so the
 * screen is built again from the stored choice. Mail, store and privacy addresses are put together
 * here and handed to AddressPanel.
 */
#include "game/menus/SettingPanels.h"

#include <sys/utsname.h>

#include <cmath>
#include <numbers>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/analytics/FlurryMsg.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelRecords.h"
#include "game/content/LevelUpdating.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/GameCommon.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/panels/AddressPanel.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {

namespace menusettings {
std::string PrivacyUrl() {
    return Settings::Get(kPrivacyUrl, "https://emblemix.example/privacy");
}
std::string SupportMail() {
    return Settings::Get(kSupportMail, "support@emblemix.example");
}
// The two settings are joined as they stand, so a configured store address must end just where the
// identifier belongs, as the built-in one does with "?id=".
std::string StorePage() {
    return Settings::Get(kStoreUrl, "https://store.example/apps/details?id=") +
           Settings::Get(kAppId, "com.emblemix.game");
}
}  // namespace menusettings

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned matters here: a byte such as 0xC3 stays 195, so the shift and the mask below both
    // give an index from 0 to 15. As a signed char it could be negative and index outside kHex.
    for (unsigned char c : text) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes %20.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string ContactMailUrl(const std::string& mail, const ContactFacts& f) {
    const std::string br = "%0d%0a";
    std::string body;
    // Ten empty lines leave the player room to write above the facts.
    for (int i = 0; i < 10; i++) body += br;
    // The break is added after encoding. Encoded along with the text, its percent signs would
    // become %25 and the mail would show the codes instead of new lines.
    auto line = [&](const std::string& text) { body += UrlEncode(text) + br; };
    line("Please don't delete the important info below!");
    line("System Vecsion:" + f.os);
    line("Model:" + f.model);
    line("Screen:" + std::to_string(f.width) + "\u00d7" + std::to_string(f.height));
    line("Language:" + f.language);
    line("PlayingLevel:" + std::to_string(f.playingLevel));
    line("Level:" + std::to_string(f.level));
    line("App Version:" + f.appVersion);
    return "mailto:" + mail + "?subject=" + UrlEncode("Emblemix Contact") + "&body=" + body;
}

namespace {

void Punch(Transform* t, float delay, float duration, float elasticity) {
    if (t) DOPunchScale(t, {0.02f, 0.02f, 0.02f}, duration, 1, elasticity)->SetDelay(delay);
}

void Wiggle(Transform* t, float delay) {
    if (t) DOShakeRotation(t, 0.2f, Vector3{0, 0, 5}, 1, 45)->SetDelay(delay);
}

ContactFacts DeviceFacts(const std::string& lang) {
    ContactFacts f;
    struct utsname u {};
    // If uname fails, os and model stay empty and the mail is still made with the other facts.
    if (uname(&u) == 0) {
        f.os = std::string(u.sysname) + " " + u.release;
        f.model = u.machine;
    }
    f.width = Screen::width();
    f.height = Screen::height();
    f.language = lang;
    f.playingLevel = GameDataStore::playingLevel();
    f.level = GameDataStore::level();
    f.appVersion = Application::version();
    return f;
}

}  // namespace

// ------------------------------------------------------------------ switches

void SettingSwitch::OnEnable() {
    Refresh();
}

void SettingSwitch::Refresh() {
    // A setting that was not stored yet counts as 1, which is on, so the marker stays hidden.
    if (gou) gou->SetActive(MPrefs::GetInt(Key(), 1) != 1);
}

// Refresh has to follow Switch, because it reads the stored value instead of tracking one here;
// called earlier it would show the state before the click.
void SettingSwitch::OnClick() {
    Switch();
    AudioManager::Click();
    Refresh();
}

void SettingMusicBtn::Switch() {
    if (AudioManager* m = AudioManager::Ensure()) m->SwitchMusic();
}

void SettingSFXbtn::Switch() {
    if (AudioManager* m = AudioManager::Ensure()) m->SwitchSound();
}

// ------------------------------------------------------------------ settings


void SettingPanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Setting, this);
    // Contact reports this copy, not the stored value. It is taken once on waking; the language
    // panel reloads the scene after a change.
    lang = MPrefs::GetLanguage();
    gameObject()->SetActive(false);
}

void SettingPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Setting, this);
    ReleaseSingleton(single, this);
}

void SettingPanel::OnEnable() {
    Punch(cntcbtn, 0.19f, 0.15f, 0.7f);
    Punch(langbtn, 0.16f, 0.15f, 0.7f);
    Wiggle(soundbtn, 0.17f);
    Wiggle(musicbtn, 0.17f);
    if (hotpoint) hotpoint->SetActive(false);
}

void SettingPanel::Close() {
    if (Expected(PanelManager::single)) PanelManager::single->CloseSettingPanel(0.3f);
}

void SettingPanel::ShowPrivacyPolicy() {
    AudioManager::Click();
    AddressPanel::OpenOrShow(menusettings::PrivacyUrl());
}

void SettingPanel::OpenLanguage() {
    PanelManager* pm = PanelManager::single;
    if (!Expected(pm) || !languagePanel) return;
    // One language panel at a time.
    if (pm->languagePanel()) return;
    GameObject* panel = languagePanel(pm->transform());
    AudioManager::Click();
    // The fresh panel is shrunk to nothing and placed 60 units up before the manager opens it, so
    // it does not flash at full size first.
    panel->transform()->SetLocalScale({0, 0, 0});
    panel->transform()->SetLocalPosition({0, 60, 0});
    pm->OpenLanguagePanel(0.3f);
}

void SettingPanel::OpenThemePanel() {
    MPrefs::SetInt("HasShowTheme", 1);
    AudioManager::Click();
    if (Expected(PanelManager::single)) PanelManager::single->OpenThemePanel(0.3f);
    if (hotpoint) hotpoint->SetActive(MPrefs::GetInt("HasShowTheme") != 1);
}

void SettingPanel::Contact() {
    AudioManager::Click();
    // Without a mail program the player copies the address itself.
    AddressPanel::OpenOrShow(ContactMailUrl(menusettings::SupportMail(), DeviceFacts(lang)), menusettings::SupportMail());
}

// ------------------------------------------------------------------ languages


std::vector<std::string> ToggleGroupManager::Languages() {
    return LevelRecords::Offered();
}

// Unlike the setting and rate panels, this one does not deactivate itself:
// SettingPanel::OpenLanguage builds it on request, so it has no need to wait hidden.
void ToggleGroupManager::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Language, this);
}

void ToggleGroupManager::OnDestroy() {
    PanelManager::Unregister(PanelKind::Language, this);
    ReleaseSingleton(single, this);
}

void ToggleGroupManager::Start() {
    // Only the row's mark is set, without a change event. `lang` stays empty until OnClickToggle
    // stores a pick, and OnClickYesBtn takes an empty `lang` as no change.
    std::string current = MPrefs::GetLanguage();
    for (Toggle* t : langs)
        if (t->gameObject()->name() == current) t->SetIsOnWithoutNotify(true);
}

// The colour is taken from the toggle's state every frame, so the label also follows changes that
// send no event, such as the preselection in ToggleGroupManager::Start.
void ToggleChange_theme2::Update() {
    if (toggle && label) label->SetColor(toggle->isOn() ? Color{0, 1, 0, 1} : Color::white());
}

// Only remembers the pick; nothing is stored or reloaded until OnClickYesBtn.
void ToggleGroupManager::OnClickToggle(const std::string& Lang) {
    lang = Lang;
}

void ToggleGroupManager::OnClickYesBtn() {
    AudioManager::Click();
    if (!lang.empty() && lang != MPrefs::GetLanguage()) {
        // Stored before anything is reread, since the level list, the texts and the rebuilt scene
        // below are meant to be those of the new language.
        MPrefs::SetLanguage(lang);
        if (GameData::instance) GameData::instance->onLanguageChange();
        // The changed levels of the new language, from its list file.
        LevelUpdating::new_levels = LevelUpdating::ReadUpdating();
        Language::LanguageService::ReadJsonFiles();
        // The whole screen is rebuilt in the new language, at once.
        if (Scene* s = SceneManager::GetActiveScene()) SceneManager::LoadScene(s->name());
        // The scene reload takes the place of closing the panel. An unchanged choice skips all
        // this and just closes.
        return;
    }
    OnClose();
    AudioManager::Click();
}

void ToggleGroupManager::OnClose() {
    AudioManager::Click();
    if (Expected(PanelManager::single)) PanelManager::single->CloseLanguagePanel(0.3f);
}

// ------------------------------------------------------------------ rating


void RatePanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Rate, this);
    gameObject()->SetActive(false);
}

void RatePanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Rate, this);
    ReleaseSingleton(single, this);
}

void RatePanel::OnEnable() {
    // Five stars lit, as the rating stands until the player picks fewer.
    rate = static_cast<int>(stars.size());
    // Clears what an earlier visit may have left behind: stars made transparent by OnClickStar, or
    // caught while still growing.
    for (Image* s : stars) {
        if (!s) continue;
        s->SetColor(Color::white());
        s->transform()->SetLocalScale({1, 1, 1});
    }
}

void RatePanel::Open() {
    if (Expected(PanelManager::single)) PanelManager::single->OpenRatePanel(0.3f);
}

// `n` is a count, not an index: 3 lights stars 0 to 2 and makes 3 and 4 transparent.
void RatePanel::OnClickStar(int n) {
    rate = n;
    for (int i = 0; i < static_cast<int>(stars.size()); i++) {
        Image* s = stars[i];
        if (!s) continue;
        Transform* t = s->transform();
        if (i < n) {
            // Only a star that was hidden pops in. Going from 2 to 4 animates stars 2 and 3 while
            // 0 and 1 stay still. The test must come before SetColor below, which makes the star
            // opaque.
            if (s->color().a < 0.1f) {
                t->SetLocalScale({0, 0, 0});
                DOScale(t, 1.0f, 0.15f)->SetEase(Ease::OutBack);
            }
            s->SetColor(Color::white());
        } else {
            s->SetColor({1, 1, 1, 0});
            t->SetLocalScale({1, 1, 1});
        }
    }
}

void RatePanel::OnRateBtnClick() {
    // A second Shake started during the first would take a shifted position for the resting place
    // and leave the panel off centre.
    if (isBounce) return;
    if (rate <= 0) {
        StartCoroutine(Shake());
        return;
    }
    MPrefs::SetInt("AlreadyRate", 1);
    FlurryMsg::Report_RatePoint(rate);
    // Five stars lead on to the store page; a lower rating is reported and the panel closes.
    if (rate >= 5) {
        AddressPanel::OpenOrShow(menusettings::StorePage());
        if (GameCommon::single) GameCommon::single->escape = true;
        if (Expected(PanelManager::single)) PanelManager::single->CloseRatePanel(0.3f);
        return;
    }
    CloseRatePanel();
}

void RatePanel::CloseRatePanel() {
    AudioManager::Click();
    if (GameCommon::single) GameCommon::single->escape = true;
    if (Expected(PanelManager::single)) PanelManager::single->CloseRatePanel(0.3f);
}

Routine RatePanel::Shake() {
    if (!panel) co_return;
    isBounce = true;
    Vector3 p0 = panel->localPosition();
    float t = 0;
    while (t < 0.2f) {
        // The sine has a period of 0.1 s, so 0.2 s holds two full swings of 5 units: at 0.025 s
        // the panel is 5 to the right, at 0.075 s 5 to the left.
        panel->SetLocalPosition({p0.x + 5 * std::sin(t * std::numbers::pi_v<float> / 0.05f), p0.y, p0.z});
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    // Frame times seldom end the loop exactly on a zero of the sine, so the resting place is set
    // outright before another shake is let in.
    panel->SetLocalPosition(p0);
    isBounce = false;
}

}  // namespace emblemix
