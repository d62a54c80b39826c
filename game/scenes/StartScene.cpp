// "Start": the main menu. The objects come from the layout tables of StartLayouts.cpp;
// this file gives them their behaviours and callbacks.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/boot/CSVReader.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelRecords.h"
#include "game/daily/DailyPanel.h"
#include "game/i18n/multiLangConst.h"
#include "game/i18n/LanguageService.h"
#include "game/menus/CreditsPanel.h"
#include "game/menus/MenuPanels.h"
#include "game/menus/StatsPanel.h"
#include "game/menus/SettingPanels.h"
#include "game/scenes/MenuBuilders.h"
#include "engine/ui/Toggle.h"
#include "game/menus/StartGame.h"
#include "game/menus/ThemePanels.h"
#include "game/content/UpdatePanel.h"
#include "game/themes/Themes.h"
#include "game/missions/MissionControl.h"
#include "game/missions/MissionPanel.h"
#include "game/profile/GameCommon.h"
#include "game/rewards/CoinBox.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/TicketPanel.h"
#include "game/rewards/Lunpan.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/scenes/DailyPanels.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/StartLayouts.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/content/LevelUpdating.h"
#include "game/content/PullManager.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

namespace {

// Runs `fn` on the start screen's controller, when there is one.
std::function<void()> OnStart(void (StartGame::*fn)()) {
    // The controller is looked up when the button is clicked, not when it is wired, so the
    // callback keeps no pointer to a StartGame that may have gone. With no instance the click does
    // nothing.
    return [fn] {
        if (Expected(StartGame::instance)) (StartGame::instance->*fn)();
    };
}

// A language as its speakers write it.
std::string LanguageName(const std::string& lang) {
    // The keys are English names and stay the identifiers used for lookups and object names; only
    // the text shown goes through here. A language without a line of its own is shown by its key.
    if (lang == "Spanish") return "Espa\u00f1ol";
    if (lang == "Portuguese") return "Portugu\u00eas";
    return lang;
}

// "Nivel 12": the level the player is on in `lang`, in that language's own word.
std::string LevelInLanguage(const std::string& lang) {
    // Find gives a null pointer when the language has no entry for the word, and the English one
    // steps in: level 12 then reads "Level 12".
    const std::string* word = multiLangConst::Find(lang, "Level");
    return (word ? *word : std::string("Level")) + " " + std::to_string(LevelRecords::CurrentLevel(lang));
}

// A burst of sparks under a title letter.
ParticleSystem* AddSparks(GameObject* go) {
    // The burst is set up but not started here; the caller keeps the returned pointer for the
    // entrance animation.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = Resources::Load<Sprite>("UI/spark");
    ps->burstCount = 14;
    ps->duration = 0.2f;
    ps->startLifetime = {0.4f, 0.8f};
    ps->startSpeed = {200, 520};
    ps->startSize = {18, 40};
    ps->startColor = Color::FromBytes(0xff, 0xf3, 0xc4);
    // The end colour has alpha 0, so a spark fades out over its life instead of vanishing at full
    // strength.
    ps->endColor = Color::FromBytes(0xff, 0xd3, 0x6b, 0);
    ps->directionDegrees = 270;
    ps->spreadDegrees = 160;
    ps->gravity = {0, -600};
    ps->shapeRadius = 40;
    return ps;
}

// Theme 0: the tiles drop in over the bouncing glow, with sparks, then the book.
void AddEntrance1(const layout::Built& screen, std::vector<Transform*> things) {
    // Letters and spark bursts are added in number order, so entry i of alpImg and entry i of
    // particals come from alp and fx rows with the same number. Keep the two lists in step when
    // adding a letter.
    auto* anim = screen["TitleTrans"]->AddComponent<StartAnim_theme1>();
    for (const char* name : {"alp0", "alp1", "alp2", "alp3"})
        anim->alpImg.push_back(screen.At(std::string("TitleTrans/") + name));
    for (const char* name : {"fx0", "fx1", "fx2", "fx3"})
        anim->particals.push_back(AddSparks(screen[std::string("TitleTrans/") + name]));
    anim->ribbon = screen.Get<Image>("TitleTrans/ribbon");
    anim->backdrop = screen.At("TitleTrans/backdrop");
    anim->book = screen.Get<Image>("TitleTrans/book");
    anim->choujiangbtn = screen.At("choujiangbtn");
    anim->things = std::move(things);
}

// One drifting strip of the starlight sky: a small image for each star of the list
// "Start/starfield" (one draw each, so the drift redraws only the stars, not the sky).
void AddStarfield(Transform* strip) {
    // Each line of the list reads "kind x y extent alpha", for instance "dot 100 50 3 0.8". All
    // three resources are needed before the first star is made, so a missing one leaves the strip
    // empty rather than half filled.
    auto list = Resources::Load<TextAsset>("Start/starfield");
    auto dot = Resources::Load<Sprite>("Start/star_dot"), glint = Resources::Load<Sprite>("Start/star_glint");
    if (!strip || !list || !dot || !glint) {
        Log::Error("StartScene: the starlight sky has no stars (Start/starfield, star_dot or star_glint missing)");
        return;
    }
    auto* box = dynamic_cast<RectTransform*>(strip);
    // The strip's own size decides where the list's origin lies. The fixed size serves only when
    // the transform is not a RectTransform.
    Vector2 size = box ? box->sizeDelta() : Vector2{2177, 1200};
    std::istringstream lines{std::string(list->text())};
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string kind;
        float x = 0, y = 0, extent = 0, alpha = 0;
        // A blank line yields no word and a line starting with # is a remark; both are passed over
        // without a warning.
        if (!(in >> kind) || kind[0] == '#') continue;
        // A short line, an unknown kind or an extent of zero or less costs only that line. The
        // counter n has not moved yet, so the names of the stars stay consecutive.
        if (!(in >> x >> y >> extent >> alpha) || (kind != "dot" && kind != "glint") || extent <= 0) {
            Log::Warningf("StartScene: starfield line '", line, "' is not a star");
            continue;
        }
        auto* go = GameObject::CreateUI("star" + std::to_string(n++), strip);
        auto* rt = go->GetComponent<RectTransform>();
        // The extent is half the side: 3 in the list makes a 6 by 6 image.
        rt->SetSizeDelta({2 * extent, 2 * extent});
        // The list measures from the strip's top left corner with y going down, while anchored
        // positions here run from the middle with y going up. On a 2177 by 1200 strip, (0, 0)
        // becomes (-1088.5, 600) and (1088.5, 600) becomes (0, 0).
        rt->SetAnchoredPosition({x - size.x / 2, size.y / 2 - y});
        auto* img = go->AddComponent<Image>();
        img->SetSprite(kind == "dot" ? dot : glint);
        img->SetColor({1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)});
        // The stars are decoration, so they must not catch touches meant for what lies beneath
        // them.
        img->SetRaycastTarget(false);
    }
}

// Theme 1: the neon letters, the star line with its sparkle, the shining sky.
void AddEntrance2(const layout::Built& screen, std::vector<Transform*> things) {
    // Theme ids count from 0 but the animation classes from 1, so theme 1 gets StartAnim_theme2.
    auto* anim = screen["TitleTrans"]->AddComponent<StartAnim_theme2>();
    for (const char* name : {"alp0", "alp1", "alp2", "alp3"})
        anim->alpImg.push_back(screen.At(std::string("TitleTrans/") + name));
    anim->ribbon = screen.Get<Image>("TitleTrans/ribbon");
    anim->line = screen.Get<Image>("TitleTrans/line");
    anim->lineStar = screen.Get<Image>("TitleTrans/lineStar");
    // The frames go in by number, and that order is the one the animation finds in its list.
    for (const char* frame : {"Start/linestar_0", "Start/linestar_1", "Start/linestar_2"})
        anim->lineStar_sprits.push_back(Resources::Load<Sprite>(frame));
    // These three are found beside Sky, not inside it, so each is marked ambient by itself.
    for (const char* name : {"star0", "star1", "star2"}) {
        anim->starImg.push_back(screen.Get<Image>(name));
        if (Transform* star = screen.At(name)) star->gameObject()->SetAmbient(true);
    }
    anim->bgstar1 = screen.At("Sky/bgstar1");
    anim->bgstar2 = screen.At("Sky/bgstar2");
    // The drifting sky and the sparkles are background motion: drawn at the ambient rate.
    if (Transform* sky = screen.At("Sky")) sky->gameObject()->SetAmbient(true);
    // Both strips are filled from the same list, so strips of equal size carry the same pattern. A
    // missing strip is logged by AddStarfield, which then returns.
    AddStarfield(anim->bgstar1);
    AddStarfield(anim->bgstar2);
    anim->things = std::move(things);
}

}  // namespace


namespace menubuild {

namespace {
// Connects a row's button to a method of a component. The click holds only a weak reference, so it
// does nothing once the component is gone, and a row without a Button is skipped. The path is used
// during the call only and need not outlive it. T is deduced from both arguments, so the reference
// must name the very class that declares the method.
template <class T>
void Bind(const layout::Built& rows, const char* path, WeakRef<T> self, void (T::*fn)()) {
    if (Button* b = rows.Get<Button>(path))
        b->onClick.Add([self, fn] {
            if (T* p = self.Get()) (p->*fn)();
        });
}
}  // namespace

// The builders below share this order: an empty panel, its rows, the component with its fields,
// the button callbacks, and activation last. Awake runs on activation, so fields set after it
// would come too late for anything Awake reads.
GameObject* QuitPanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("QuitPanel", panels, {820, 600});
    layout::Built rows(root->transform());
    rows.Add(startlayout::QuitPanel());
    // Inside menubuild the plain name QuitPanel means this function, so the component class needs
    // its namespace in front. The same holds for the other panels that share a name with their
    // builder.
    auto* quit = root->AddComponent<emblemix::QuitPanel>();
    quit->yesbtn = rows.At("yesbtn");
    quit->nobtn = rows.At("nobtn");
    WeakRef<emblemix::QuitPanel> self(quit);
    Bind(rows, "yesbtn", self, &emblemix::QuitPanel::QuitGame);
    Bind(rows, "nobtn", self, &emblemix::QuitPanel::Close);
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return root;
}

GameObject* SettingPanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("SettingPanel", panels, {820, 1140});
    layout::Built rows(root->transform());
    rows.Add(startlayout::SettingPanel());
    auto* panel = root->AddComponent<emblemix::SettingPanel>();
    panel->cntcbtn = rows.At("cntcbtn");
    panel->langbtn = rows.At("langbtn");
    panel->soundbtn = rows.At("soundbtn");
    panel->musicbtn = rows.At("musicbtn");
    panel->themebtn = rows.At("themebtn");
    panel->hotpoint = rows["themebtn/hotpoint"];
    // This hands over the builder function, not a finished panel. The language panel is therefore
    // not made with the rest of the screen; SettingPanel can build it when it is wanted.
    panel->languagePanel = &LanguagePanel;
    WeakRef<emblemix::SettingPanel> self(panel);
    Bind(rows, "Close", self, &emblemix::SettingPanel::Close);
    Bind(rows, "langbtn", self, &emblemix::SettingPanel::OpenLanguage);
    Bind(rows, "themebtn", self, &emblemix::SettingPanel::OpenThemePanel);
    Bind(rows, "cntcbtn", self, &emblemix::SettingPanel::Contact);
    Bind(rows, "privacy", self, &emblemix::SettingPanel::ShowPrivacyPolicy);
    // The target is the panel manager and not this panel, and the call takes an argument, so Bind
    // does not fit. The manager is looked up at the click.
    rows.Get<Button>("creditsbtn")->onClick.Add([] {
        if (Expected(PanelManager::single)) PanelManager::single->OpenCreditsPanel(0.3f);
    });
    auto* sound = rows["soundbtn"]->AddComponent<SettingSFXbtn>();
    sound->gou = rows["soundbtn/gou"];
    // The reference is typed as the base SettingSwitch because OnClick is named through that
    // class; with SettingSFXbtn the two deductions of T in Bind would disagree. The music switch
    // below does the same.
    Bind(rows, "soundbtn", WeakRef<SettingSwitch>(sound), &SettingSwitch::OnClick);
    auto* music = rows["musicbtn"]->AddComponent<SettingMusicBtn>();
    music->gou = rows["musicbtn/gou"];
    Bind(rows, "musicbtn", WeakRef<SettingSwitch>(music), &SettingSwitch::OnClick);
    root->SetActive(true);
    return root;
}

GameObject* LanguagePanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("LanguagePanel", panels, {760, 860});
    layout::Built rows(root->transform());
    rows.Add(startlayout::LanguagePanel());
    // The panel is not kept after closing. The theme and the progress texts are read once, while
    // the rows are built, so a newly built panel shows the current ones.
    root->GetComponent<Panel>()->destroyAfterClose = true;
    auto* manager = root->AddComponent<ToggleGroupManager>();
    auto* group = rows["content"]->AddComponent<ToggleGroup>();
    manager->languageGroup = group;
    manager->content = rows.At("content");
    WeakRef<ToggleGroupManager> self(manager);
    const auto& languages = ToggleGroupManager::Languages();
    const int theme = UITheme::themeID();
    // Rows are 120 high and 140 apart, which leaves a gap of 20. The first three sit at y = 140, 0
    // and -140; a longer list runs on downwards, so the panel's height has to allow for it.
    for (size_t i = 0; i < languages.size(); i++) {
        const std::string& lang = languages[i];
        GameObject* row = GameObject::CreateUI(lang, manager->content);
        scenekit::Place(row, {0, 140.0f - 140.0f * static_cast<float>(i)}, {600, 120});
        layout::Built cells(row->transform());
        cells.Add(startlayout::LanguageRow(theme));
        cells.Get<Text>("Label")->SetText(LanguageName(lang));
        // Where the player is in that language: each language keeps its own progress.
        cells.Get<Text>("Progress")->SetText(LevelInLanguage(lang));
        auto* toggle = row->AddComponent<Toggle>();
        // Theme 1 shows the choice through ToggleChange_theme2, which gets the label, and sets no
        // graphic. The other themes let the toggle itself show and hide the "on" picture.
        if (theme == 1) {
            auto* change = row->AddComponent<ToggleChange_theme2>();
            change->toggle = toggle;
            change->label = cells.Get<Text>("Label");
        } else {
            toggle->SetGraphic(cells.Get<Image>("on"));
        }
        toggle->SetGroup(group);
        // A change is reported for the toggle going off as well as for the one coming on. Only the
        // second counts, so moving from one language to another picks the new one once. The name
        // is copied into the callback, which outlives the loop.
        toggle->onValueChanged.Add([self, lang](bool on) {
            if (ToggleGroupManager* m = self.Get(); m && on) m->OnClickToggle(lang);
        });
        // The toggles are stored in the order of Languages(), so index i means the same language
        // in both.
        manager->langs.push_back(toggle);
    }
    Bind(rows, "yesbtn", self, &ToggleGroupManager::OnClickYesBtn);
    Bind(rows, "Close", self, &ToggleGroupManager::OnClose);
    // Awake registers it with the manager; it stays at scale 0 until it opens.
    root->SetActive(true);
    return root;
}

GameObject* StatsPanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("StatsPanel", panels, {880, 1200});
    layout::Built rows(root->transform());
    rows.Add(startlayout::StatsPanel());
    auto* panel = root->AddComponent<emblemix::StatsPanel>();
    Transform* content = rows.At("content");
    constexpr float kTop = 430, kStep = 80;
    float y = kTop;
    // One row per figure, named for scripts ("@StatsPanel/content/bestTime/Value").
    auto figure = [&](const std::string& name, const std::string& label) {
        // Each call takes the next place down through the shared y: 430, 350, 270 and so on. The
        // order of the calls below is therefore the order on screen, and a new figure moves all
        // later ones down by 80.
        GameObject* row = GameObject::CreateUI(name, content);
        scenekit::Place(row, {0, y}, {760, 74});
        y -= kStep;
        layout::Built cells(row->transform());
        cells.Add(startlayout::StatsRow());
        auto* text = cells.Get<Text>("Label");
        text->SetText(label);
        text->SetAlignment(TextAnchor::MiddleLeft);
        auto* value = cells.Get<Text>("Value");
        value->SetAlignment(TextAnchor::MiddleRight);
        // The caller gets the value's text, still without a figure, and stores it in the panel,
        // which fills it in later.
        return value;
    };
    using Language::LanguageService;
    // "Levels solved", then one row per language, named as its speakers write it.
    figure("levels", LanguageService::Localized("StatsLevels", "Levels solved"))->SetText("");
    // The row above is only a heading, so its value is blank and is not stored. Language rows keep
    // the key in their object name, such as "levelsSpanish", and indent the native name under the
    // heading. With three languages there are twelve rows, the last at 430 - 11 * 80 = -450.
    for (const std::string& lang : LevelRecords::Offered())
        panel->levels.emplace_back(lang, figure("levels" + lang, "    " + LanguageName(lang)));
    panel->averageTime = figure("averageTime", LanguageService::Localized("StatsAverage", "Average solve time"));
    panel->bestTime = figure("bestTime", LanguageService::Localized("StatsBest", "Best solve time"));
    panel->streak = figure("streak", LanguageService::Localized("StatsStreak", "Daily streak"));
    panel->bestStreak = figure("bestStreak", LanguageService::Localized("StatsBestStreak", "Best daily streak"));
    panel->monthStars = figure("monthStars", LanguageService::Localized("StatsMonthStars", "Daily stars this month"));
    panel->missions = figure("missions", LanguageService::Localized("StatsMissions", "Missions done"));
    panel->coinsEarned = figure("coinsEarned", LanguageService::Localized("StatsEarned", "Coins earned"));
    panel->coinsSpent = figure("coinsSpent", LanguageService::Localized("StatsSpent", "Coins spent"));
    Bind(rows, "Close", WeakRef<emblemix::StatsPanel>(panel), &emblemix::StatsPanel::Close);
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return root;
}

GameObject* CreditsPanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("CreditsPanel", panels, {880, 1360});
    layout::Built rows(root->transform());
    rows.Add(startlayout::CreditsPanel());
    auto* panel = root->AddComponent<emblemix::CreditsPanel>();
    auto* body = rows.Get<Text>("Views/content/body");
    // Text, wrapping and overflow must all be set before preferredHeight is asked for below, since
    // the height depends on how the lines break.
    body->SetText(emblemix::CreditsPanel::Reflowed(emblemix::CreditsPanel::Text()));
    body->SetAlignment(TextAnchor::UpperLeft);
    body->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    body->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    panel->body = body;
    // The page is as tall as the wrapped text; the view clips it and scrolls it upright.
    auto* view = static_cast<RectTransform*>(rows.At("Views"));
    auto* content = static_cast<RectTransform*>(rows.At("Views/content"));
    auto* page = static_cast<RectTransform*>(body->transform());
    // The 40 is spare room beyond the last line: a text 3000 high gives a page of 3040. A text
    // shorter than the view gets the view's height, so there is nothing to scroll.
    const float height = std::max(view->sizeDelta().y, body->preferredHeight() + 40);
    // With the pivot on the top edge, extra height grows downwards and the first line keeps its
    // place. The content gets the same pivot and height, so page and scroll range agree.
    page->SetPivot({0.5f, 1});
    page->SetAnchoredPosition({0, 0});
    page->SetSizeDelta({page->sizeDelta().x, height});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    content->SetSizeDelta({content->sizeDelta().x, height});
    // The mask and the scroller sit on the view, not on the content, because the view is the fixed
    // window and the content moves behind it.
    rows["Views"]->AddComponent<RectMask2D>();
    auto* scroll = rows["Views"]->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Bind(rows, "Close", WeakRef<emblemix::CreditsPanel>(panel), &emblemix::CreditsPanel::Close);
    root->SetActive(true);
    return root;
}

GameObject* ThemePanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("ThemePanel", panels, {880, 1080});
    layout::Built rows(root->transform());
    rows.Add(startlayout::ThemePanel());
    auto* panel = root->AddComponent<emblemix::ThemePanel>();
    WeakRef<emblemix::ThemePanel> self(panel);
    // The layout needs a row "theme0", "theme1" and so on, each with a "mark", for every id below
    // kThemes. Raising kThemes without adding a row breaks this loop.
    for (int id = 0; id < UITheme::kThemes; id++) {
        std::string name = "theme" + std::to_string(id);
        auto* btn = rows[name]->AddComponent<ThemeChoseBtn>();
        btn->themeID = id;
        btn->mark = rows[name + "/mark"];
        btn->themePanel = panel;
        Bind(rows, name.c_str(), WeakRef<ThemeChoseBtn>(btn), &ThemeChoseBtn::OnPointerClick);
        // Buttons are added by rising id, so a button's index equals its theme id.
        panel->themeChoseBtns.push_back(btn);
    }
    Bind(rows, "okbtn", self, &emblemix::ThemePanel::OnClickOk);
    Bind(rows, "Close", self, &emblemix::ThemePanel::ClosePanel);
    root->SetActive(true);
    return root;
}

GameObject* ThemeChange(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("ThemeChange", panels, {820, 1020});
    layout::Built rows(root->transform());
    rows.Add(startlayout::ThemeChange());
    auto* change = root->AddComponent<emblemix::ThemeChange>();
    // The picture and the text are only handed over here; this builder does not choose which theme
    // is announced.
    change->preview = rows.Get<Image>("preview");
    change->txt = rows.Get<Text>("txt");
    WeakRef<emblemix::ThemeChange> self(change);
    Bind(rows, "okbtn", self, &emblemix::ThemeChange::OnClickOK);
    Bind(rows, "Close", self, &emblemix::ThemeChange::Close);
    root->SetActive(true);
    return root;
}

GameObject* RatePanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("RatePanel", panels, {820, 660});
    layout::Built rows(root->transform());
    rows.Add(startlayout::RatePanel());
    auto* rate = root->AddComponent<emblemix::RatePanel>();
    rate->panel = root->transform();
    WeakRef<emblemix::RatePanel> self(rate);
    // Stars count from 1 in the layout and for OnClickStar, but from 0 in the array: star 3 is
    // "stars/star3/lit", is stored in stars[2] and calls OnClickStar(3). The callback carries a
    // number, so Bind cannot be used.
    for (int n = 1; n <= 5; n++) {
        std::string star = "stars/star" + std::to_string(n);
        rate->stars[n - 1] = rows.Get<Image>(star + "/lit");
        rows.Get<Button>(star)->onClick.Add([self, n] {
            if (emblemix::RatePanel* p = self.Get()) p->OnClickStar(n);
        });
    }
    Bind(rows, "ratebtn", self, &emblemix::RatePanel::OnRateBtnClick);
    Bind(rows, "Close", self, &emblemix::RatePanel::CloseRatePanel);
    root->SetActive(true);
    return root;
}

}  // namespace menubuild

// This call only stores the recipe for the scene; the function inside runs when the scene is
// built. Anything it checks, such as whether "Level" is registered, is judged at that later
// moment.
void RegisterStartScene() {
    SceneManager::Register("Start", [] {
        GameData::Ensure();
        AudioManager::Ensure();
        CutAnim::Ensure();
        // The level table is read only while it is empty, so coming back to the menu does not read
        // it again. It is filled before any panel is built.
        if (CSVReader::LeveldataList->empty()) CSVReader::GetData();
        LevelUpdating::Ensure();
        PullManager::Ensure();

        auto* root = scenekit::CreateCanvas("StartCanvas");
        root->AddComponent<GameCommon>();
        Transform* ui = root->transform();
        // The look is read once per visit: a change of theme reloads the screen.
        const int theme = UITheme::themeID();
        layout::Built screen(ui);
        screen.Add(startlayout::Look(theme));
        screen.Add(startlayout::Screen());
        // Skins replace the sprites of rows that Screen has just made, so they must follow it. A
        // path with no image is skipped.
        for (const startlayout::Skin& skin : startlayout::Skins(theme))
            if (auto* img = screen.Get<Image>(skin.path)) img->SetSprite(layout::SpriteOf(skin.art));
        // The ratio comes from the theme's own picture, so themes may have backgrounds of
        // different shapes: 1920 by 1080 gives about 1.78. The height check avoids dividing by
        // zero.
        if (auto art = screen.Get<Image>("Background")->sprite(); art && art->size().y > 0) {
            auto* fit = screen["Background"]->AddComponent<AspectRatioFitter>();
            fit->SetAspectRatio(art->size().x / art->size().y);
        }

        // The manager comes before the panels, since they are placed under its transform and
        // register with it in Awake.
        PanelManager* manager = PanelManager::Create(ui);
        ShoppingPanel* shop = ShoppingPanel::Create(manager->transform());
        menubuild::QuitPanel(manager->transform());
        menubuild::SettingPanel(manager->transform());
        menubuild::ThemePanel(manager->transform());
        menubuild::ThemeChange(manager->transform());
        menubuild::StatsPanel(manager->transform());
        menubuild::CreditsPanel(manager->transform());
        UpdatePanel::Ensure();
        MissionPanel::Create(manager->transform());
        MissionControl::Ensure();
        ActivityBtn::Create(screen.At("Menu/ActivityBtnParent"));
        DailyPanel* daily = BuildDailyPanel(manager->transform());
        // The welcome gift of the very first start (the entrance opens it).
        CoinBox::Create(manager->transform());
        BuildDailyChallenge(manager->transform(), screen);
        // Picture mode's ticket: coins or a video (reason 4) let the player in.
        TicketPanel* ticket = TicketPanel::Create(manager->transform());
        {
            // The reward can arrive after the player has left the screen, so the route holds the
            // ticket panel weakly and adds nothing if it is gone.
            WeakRef<TicketPanel> self(ticket);
            AdRewardRoutes::Route route;
            route.reward = [self] {
                if (TicketPanel* p = self.Get()) p->AddTicket();
            };
            AdManager::Routes().Register(ticket, TicketPanel::kTicketReason, std::move(route));
        }
        // This is decided once per build of the screen; finishing the tutorial shows the button on
        // the next visit.
        screen["PictureBtn"]->SetActive(StartGame::TutorialDone());
        screen.Get<Button>("PictureBtn")->onClick.Add([] { TicketPanel::OpenPanel(); });
        // The free wheel, from level 10: its pop-up grows from the button.
        lunpan::Create(manager->transform(), screen.At("choujiangbtn"));
        auto* wheelBtn = screen["choujiangbtn"]->AddComponent<choujiangbtn>();
        wheelBtn->btnimg = screen.Get<Image>("choujiangbtn");
        // The sprite is taken after the skins have been applied, so it is the current theme's
        // picture. Grey is set to the same one, so swapping between the two sprites changes
        // nothing on screen.
        wheelBtn->normal = wheelBtn->btnimg->sprite();
        wheelBtn->grey = wheelBtn->normal;
        wheelBtn->jishi = screen.Get<Text>("choujiangbtn/badge/jishi");
        screen.Get<Button>("choujiangbtn")->onClick.Add([] {
            if (choujiangbtn::single) choujiangbtn::single->OnPointerClick();
        });
        // Show comes after the sprites and the countdown text are in place, as it may draw on
        // them.
        wheelBtn->Show();
        // This table is added after the panel manager so that its objects are later siblings and
        // draw over open panels. Moving it up beside Screen would put them underneath.
        screen.Add(startlayout::OverPanels());
        CoinPanel* coins = CoinPanel::Create(screen.At("CoinSlot"), screen.At("HighSorting"), {0, 0});

        // The controller is added once the coin, shop and daily panels exist, because it is given
        // their objects. The buttons can be wired in any order around it, since OnStart looks it
        // up at the click.
        auto* start = root->AddComponent<StartGame>();
        start->coinpanel = coins->gameObject();
        start->shopPanel = shop->gameObject();
        start->dailyPanel = daily->gameObject();
        screen.Get<Button>("Menu/Play")->onClick.Add(OnStart(&StartGame::LoadGame));
        screen.Get<Button>("Menu/ShopBtn")->onClick.Add(OnStart(&StartGame::Shopping));
        screen.Get<Button>("Menu/SettingBtn")->onClick.Add(OnStart(&StartGame::OnSettingBtnClick));
        screen.Get<Button>("Menu/statsbtn")->onClick.Add([] {
            if (Expected(PanelManager::single)) PanelManager::single->OpenStatsPanel(0.3f);
        });
        // The level select is a screen of its own; without it the button stays away.
        GameObject* levels = screen["Menu/LevelBtn"];
        // The callback is added only when there is a scene to load. The hidden button still
        // exists, so the entrance list below can hold it.
        if (SceneManager::IsRegistered("Level"))
            screen.Get<Button>("Menu/LevelBtn")->onClick.Add(OnStart(&StartGame::LoadPackage));
        else
            levels->SetActive(false);

        auto* flash = screen["Menu/Play/flash"]->AddComponent<lineflash>();
        flash->line = screen.Get<Image>("Menu/Play/flash");

        // The menu pops in in this order; the hidden ones (their screens come later) simply
        // take their turn unseen.
        std::vector<Transform*> things;
        for (const char* path :
             {"Menu/Play", "Menu/LevelBtn", "Menu/statsbtn", "Menu/DailyBtn", "Menu/ShopBtn", "Menu/SettingBtn"})
            things.push_back(screen.At(path));
        // Each entrance takes its own copy of the list. Every theme except 1 gets the first
        // entrance, so a new theme needs either the rows AddEntrance1 looks up or a branch here.
        if (theme == 1)
            AddEntrance2(screen, things);
        else
            AddEntrance1(screen, things);
    });
}

}  // namespace emblemix
