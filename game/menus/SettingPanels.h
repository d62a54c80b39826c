#pragma once
// The settings panel with its switches, the language panel stacked over it, and the rate
// panel the level controller offers.
#include "engine/core/RunState.h"
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace engine

namespace emblemix {

// Settings and their built-in values: the addresses the panels open.
namespace menusettings {
inline constexpr const char* kPrivacyUrl = "privacyUrl";
inline constexpr const char* kSupportMail = "supportMail";
inline constexpr const char* kStoreUrl = "storeUrl";
inline constexpr const char* kAppId = "appId";
std::string PrivacyUrl();
std::string SupportMail();
// The store address followed by the game's application identifier.
std::string StorePage();
}  // namespace menusettings

// The contact mail's address, its body made of the device's and the player's facts.
struct ContactFacts {
    std::string os, model, language, appVersion;
    int width = 0, height = 0, playingLevel = 0, level = 0;
};
// Each piece's text is URL-encoded; the line breaks are "%0d%0a".
std::string ContactMailUrl(const std::string& mail, const ContactFacts& facts);
// Letters, digits and "-._~" stay; every other byte becomes %XX.
std::string UrlEncode(const std::string& text);

// A switch of the settings panel: its "off" marker shows while the setting is off.
class SettingSwitch : public engine::Behaviour {
public:
    engine::GameObject* gou = nullptr;
    void OnEnable() override;
    void OnClick();

protected:
    virtual const char* Key() const = 0;
    virtual void Switch() = 0;
    void Refresh();
};
class SettingMusicBtn : public SettingSwitch {
protected:
    const char* Key() const override { return "Music"; }
    void Switch() override;
};
class SettingSFXbtn : public SettingSwitch {
protected:
    const char* Key() const override { return "Sound"; }
    void Switch() override;
};

class SettingPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<SettingPanel> single{};

    engine::Transform* cntcbtn = nullptr;
    engine::Transform* langbtn = nullptr;
    engine::Transform* soundbtn = nullptr;
    engine::Transform* musicbtn = nullptr;
    engine::Transform* themebtn = nullptr;
    engine::GameObject* hotpoint = nullptr;
    // Builds a fresh language panel under the panel manager's object.
    engine::GameObject* (*languagePanel)(engine::Transform* panels) = nullptr;
    std::string lang;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Close();
    void ShowPrivacyPolicy();
    void OpenLanguage();
    void OpenThemePanel();
    void Contact();
};

class ToggleGroupManager : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<ToggleGroupManager> single{};

    engine::ToggleGroup* languageGroup = nullptr;
    engine::Transform* content = nullptr;
    std::vector<engine::Toggle*> langs;
    std::string lang;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickToggle(const std::string& Lang);
    void OnClickYesBtn();
    void OnClose();
    // The languages offered: those the game ships its texts in that have levels.
    static std::vector<std::string> Languages();
};

// The starlight look's language row: its label is green while the row is chosen, white
// otherwise (the sunset look shows a highlight behind the row instead).
class ToggleChange_theme2 : public engine::Behaviour {
public:
    engine::Toggle* toggle = nullptr;
    engine::Text* label = nullptr;
    void Update() override;
};

class RatePanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<RatePanel> single{};

    std::array<engine::Image*, 5> stars{};
    engine::Transform* panel = nullptr;
    int rate = 5;
    bool isBounce = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Open();
    void OnClickStar(int n);
    void OnRateBtnClick();
    void CloseRatePanel();

private:
    engine::Routine Shake();
};

}  // namespace emblemix
