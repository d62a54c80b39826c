// Texts and images that follow the player's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/MPrefs.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/LanguageService.h"
#include "game/i18n/LanguageText.h"
#include "game/i18n/multiLangHanderSprite.h"
#include "game/i18n/multiLangHandler.h"
#include "tests/game/support/TestWorld.h"

using namespace emblemix;
namespace fs = std::filesystem;

namespace {

// Fixture for widgets that pick their content by language. The tests add components to an inactive
// object and activate it last, because that is when a widget must already have its text, key and
// sprites.
struct LocalizedWidgets : emblemix::testing::TestWorld {
    const fs::path& dir = root;

    LocalizedWidgets() : TestWorld("l10nw") {
        data = root;
        prefsFile = root / "prefs.db";
        streaming.clear();
    }

    // A text widget named after its key, showing `designText` until localized.
    engine::Text* LabelledText(const std::string& key, const std::string& designText) {
        auto* go = engine::GameObject::CreateUI(key);
        // Kept inactive until the design text is set and the handler added. If the handler
        // localized earlier, SetText would write the design text over the result.
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(designText);
        go->AddComponent<multiLangHandler>();
        go->SetActive(true);
        return text;
    }
};

// Builds a plain red picture of exactly w by h, so that a test can tell from a sprite's size alone
// where it came from.
std::string Svg(int w, int h) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "' fill='red'/></svg>";
}

}  // namespace

TEST_F(LocalizedWidgets, TextsShowTheTableEntryAndKeepTheirOwnTextWhereItHasNone) {
    // The language is stored before the widgets are made, as they localize on activation.
    MPrefs::SetLanguage("Swedish");
    auto* skip = LabelledText("Skip", "design skip");
    auto* quit = LabelledText("quit", "design quit");
    auto* play = LabelledText("Play", "design play");
    EXPECT_EQ(skip->text(), "design skip");  // Swedish has no "Skip"
    EXPECT_EQ(quit->text(), "Vill du verkligen avsluta?");
    EXPECT_EQ(play->text(), "design play");

    // A language change reaches every live widget; a destroyed one is left alone.
    engine::DestroyImmediate(play->gameObject());
    // The play pointer dangles from here on, so only skip and quit are read again.
    LanguageManager::SetupLanguage("Spanish");
    EXPECT_EQ(MPrefs::GetLanguage(), "Spanish");
    // The widget showed its design text under Swedish and now takes the Spanish entry, so an
    // earlier miss doesn't stick.
    EXPECT_EQ(skip->text(), "Saltar");
    EXPECT_EQ(quit->text(), "¿De verdad quieres salir?");

    // Unknown languages change nothing.
    LanguageManager::SetupLanguage("Klingon");
    EXPECT_EQ(skip->text(), "Saltar");
}

TEST_F(LocalizedWidgets, AFileTextWidgetShowsItsEntryOrKeepsItsText) {
    // Expected misses: the file and key it asks for on purpose.
    ExpectLogged("Localization Key Not Found : Nope");
    ExpectLogged("Localization File Not Found : Nope");
    Language::LanguageService::ReadJsonFiles("Portuguese");
    struct Case {
        const char* file;
        const char* key;
        const char* expected;
    };
    // One hit, one key missing from an existing file, and one missing file; both misses must leave
    // "design" in place.
    const Case cases[] = {
        {"Calendar", "MARCH", "MARÇO"}, {"Calendar", "Nope", "design"}, {"Nope", "MARCH", "design"}};
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        auto* go = engine::GameObject::CreateUI("label");
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        text->SetText("design");
        auto* widget = go->AddComponent<Language::LanguageText>();
        // File and Key are filled in before activation, so the widget never runs with them unset.
        widget->File = c.file;
        widget->Key = c.key;
        go->SetActive(true);
        rt->StepFrames(1);
        EXPECT_EQ(text->text(), c.expected) << c.file << "/" << c.key;
        // Value follows what is shown even on a miss, where it holds the design text and not an
        // empty string.
        EXPECT_EQ(widget->Value, c.expected);
    }
    engine::Log::SetQuiet(false);
}

// The full order is the language's own resource, its own scene sprite, the English resource, then
// the English sprite. The German "/title" row fixes the middle of it: an English title file
// exists, yet the German sprite wins.
TEST_F(LocalizedWidgets, ImagesPreferTheLanguageResourceThenTheirOwnSpriteThenEnglish) {
    // Expected misses: the languages without a picture of their own.
    ExpectLogged("Resources: nothing at 'Language/");
    fs::path res = dir / "res";
    fs::create_directories(res / "Language/Spanish");
    fs::create_directories(res / "Language/English");
    std::ofstream(res / "Language/Spanish/title.svg") << Svg(30, 10);
    std::ofstream(res / "Language/English/title.svg") << Svg(50, 10);
    engine::Paths::SetResourcesRoot(res);

    // Sources and sizes pair up one to one: 30x10 and 50x10 for the files, 11x11 and 22x22 for the
    // scene's sprites.
    auto english = engine::Sprite::FromSvgText("en", Svg(11, 11));
    auto german = engine::Sprite::FromSvgText("de", Svg(22, 22));
    struct Case {
        const char* language;
        const char* key;
        // False leaves the handler's German sprite unset, so German then falls through to the
        // English one just as French does.
        bool withGerman;
        engine::Vector2 size;  // tells which sprite is shown
    };
    const Case cases[] = {
        {"Russian", "", true, {11, 11}},         // no key: the scene's sprite, English's for Russian
        {"Spanish", "/title", true, {30, 10}},   // the language's own resource
        {"German", "/title", true, {22, 22}},    // no resource: the scene's German sprite
        {"French", "/title", true, {50, 10}},    // no French sprite either: the English resource
        {"French", "/missing", true, {11, 11}},  // nothing at all: the English sprite
        {"German", "/missing", false, {11, 11}},
    };
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        MPrefs::SetLanguage(c.language);
        auto* go = engine::GameObject::CreateUI("flag");
        go->SetActive(false);
        auto* image = go->AddComponent<engine::Image>();
        auto* handler = go->AddComponent<multiLangHanderSprite>();
        handler->key = c.key;
        handler->English = english;
        if (c.withGerman) handler->German = german;
        go->SetActive(true);
        // This must stop the test on a null sprite, because the lines after it read the sprite's
        // size.
        ASSERT_TRUE(image->sprite()) << c.language << c.key;
        EXPECT_EQ(image->sprite()->size().x, c.size.x) << c.language << c.key;
        EXPECT_EQ(image->sprite()->size().y, c.size.y) << c.language << c.key;
        // The handler also resizes the widget's rect, so a picture of another shape isn't
        // stretched into the old frame.
        EXPECT_EQ(image->rectTransform()->sizeDelta().x, c.size.x) << "sized to the sprite";
        engine::DestroyImmediate(go);
    }
    engine::Log::SetQuiet(false);
}
