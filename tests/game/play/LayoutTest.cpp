// The level screen's layout on every window shape: a running window that is resized is laid
// out exactly as one started at that size, so what is drawn and what a tap hits agree.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/LevelRecords.h"
#include "game/ads/ADController.h"
#include "game/ads/DummyConfigUtilityClient.h"
#include "game/play/Boosts.h"
#include "game/play/CheckPanel.h"
#include "game/play/KeyParent.h"
#include "game/play/Keybtn.h"
#include "game/play/PausePanel.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/OneTimeBonus.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/panels/PanelManager.h"
#include "tests/game/play/GameControlTestKit.h"

namespace gamecontroltest {
namespace {

// Measures where the level screen's rects and texts land at a series of window sizes and compares
// them with each other, with a fresh start or with the banner's height. The tests share one order:
// save a profile, set the window size, open the game, let frames run, then read world corners,
// since a rect read before the frames may still be the old layout. Banner tests also install a
// fixed-height ad client before the controller exists, and fire its success event by hand. Two
// parameterised suites replay a solved level for long phrases and scan the shown texts over sizes
// and languages.
struct Size {
    int w, h;
};

class Layout : public GameWorld {
protected:
    // Where the level screen's parts are drawn, in screen pixels (left, bottom, right, top).
    std::map<std::string, engine::Rect> Parts() const {
        // A name that isn't in the scene, or has no canvas above it, is left out of the map.
        // Indexing the result with such a name would insert a default rect, so a caller that
        // depends on a part should first make sure it is there.
        std::map<std::string, engine::Rect> out;
        for (const char* name : {"TopBar", "PauseBtn", "PicsTrans", "vPanleTrans", "valueTrans", "BtnsTrans",
                                 "KeysTrans", "KeyPlate", "CoinPanel"}) {
            engine::GameObject* go = engine::GameObject::Find(name);
            if (!go) continue;
            auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
            const engine::Canvas* canvas = engine::Canvas::RootOf(rt);
            if (!rt || !canvas) continue;
            engine::Vector2 c[4];
            rt->GetWorldCorners(c);
            float s = canvas->scaleFactor();
            // Corner 0 holds the low x and y, corner 2 the high ones, both in canvas units, and
            // the scale factor turns them into pixels. With a factor of 0.5, corners (100, 40) and
            // (300, 90) give x 50, y 20, width 100 and height 25.
            out[name] = engine::Rect{c[0].x * s, c[0].y * s, (c[2].x - c[0].x) * s, (c[2].y - c[0].y) * s};
        }
        return out;
    }
};

// The picture sits above the answer on a window up to 4:3, and beside the answer, the boosts
// and the keyboard (on their left) on a wider one.
void ExpectPictureApart(std::map<std::string, engine::Rect>& parts, Size size) {
    // Cross-multiplied to stay in integers. 1280x720 gives 3840 > 2880, so the picture must be at
    // the side; 1000x1000 gives 3000 < 4000, so it must be above. A window of exactly 4:3 counts
    // as stacked.
    if (3 * size.w > 4 * size.h) {
        for (const char* row : {"vPanleTrans", "BtnsTrans", "KeyPlate"})
            EXPECT_LE(parts["PicsTrans"].xMax(), parts[row].xMin() + 1) << row << " is not beside the picture";
    } else {
        // The one-pixel allowance here and above takes up rounding where two parts share an edge.
        EXPECT_LE(parts["vPanleTrans"].yMax(), parts["PicsTrans"].yMin() + 1);
    }
}

// For each size the running scene is resized and measured, then the scene is loaded anew at that
// size and measured again. The reloaded scene is the one the next round resizes, so each step
// starts from a layout built for the previous size, and the last step returns to the opening
// 540x960.
TEST_F(Layout, AResizedWindowIsLaidOutAsOneStartedAtThatSize) {
    Profile(5, 5, 0, 0);
    engine::Screen::SetSize(540, 960);
    OpenGame();
    Run(1);
    for (Size size : {Size{900, 600}, Size{1000, 1000}, Size{1280, 720}, Size{1080, 2340}, Size{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        Frames(2);
        auto resized = Parts();

        engine::SceneManager::LoadSceneNow("Game");
        Run(1);
        auto fresh = Parts();
        // Compared first because the indexing below would quietly create a default rect for a part
        // missing after the resize, and the failure would then read as a wrong position.
        ASSERT_EQ(resized.size(), fresh.size());
        for (auto& [name, want] : fresh) {
            const engine::Rect& got = resized[name];
            EXPECT_NEAR(got.x, want.x, 0.5f) << name;
            EXPECT_NEAR(got.y, want.y, 0.5f) << name;
            EXPECT_NEAR(got.width, want.width, 0.5f) << name;
            EXPECT_NEAR(got.height, want.height, 0.5f) << name;
            // Agreement with the fresh layout isn't enough, as both could run off the window in
            // the same way; these four lines hold the rect to the window itself, with half a pixel
            // of slack.
            EXPECT_GE(got.x, -0.5f) << name << " starts left of the window";
            EXPECT_LE(got.x + got.width, size.w + 0.5f) << name << " ends right of the window";
            EXPECT_GE(got.y, -0.5f) << name << " hangs below the window";
            EXPECT_LE(got.y + got.height, size.h + 0.5f) << name << " rises above the window";
        }
        // The rows never pile onto each other.
        EXPECT_LE(resized["KeysTrans"].yMax(), resized["BtnsTrans"].yMax());
        // (the answer plate's soft lower edge may touch the boost row)
        EXPECT_LE(resized["BtnsTrans"].yMax(), resized["vPanleTrans"].yMin() + 12);
        ExpectPictureApart(resized, size);
        EXPECT_LE(resized["PicsTrans"].yMax(), resized["TopBar"].yMin() + 1);
    }
}

// On a wide window the level screen's labels are drawn at least as tall as on a 540x960 phone
// screen, through a resize from tall to wide and back.
TEST_F(Layout, WideWindowsShowTextsNoSmallerThanAPhone) {
    Profile(5, 5, 0, 0);
    const char* labels[] = {"TopBar/LevelTitle", "PanelTrans/Qtext", "BtnsTrans/tipbtn/coin/price",
                            "EndScreen/EndText"};
    // Gives the pixel height of the label rects, keyed by path below the controller's object. A
    // path that isn't found casts to null and is skipped, so the size of the map tells whether all
    // the labels were there.
    auto heights = [&] {
        std::map<std::string, float> out;
        for (const char* path : labels) {
            auto* rt = dynamic_cast<engine::RectTransform*>(gc()->transform()->Find(path));
            if (!rt) continue;
            engine::Vector2 c[4];
            rt->GetWorldCorners(c);
            // Corner 1 is the top left and corner 0 the bottom left, so the difference is the
            // height in canvas units before scaling. It is the rect that is measured, not the
            // glyphs.
            out[path] = (c[1].y - c[0].y) * engine::Canvas::RootOf(rt)->scaleFactor();
        }
        return out;
    };
    engine::Screen::SetSize(540, 960);
    OpenGame();
    Run(1);
    auto phone = heights();
    // All four labels must be found on the phone size, or the lookups in phone below would compare
    // against a default of zero and pass without checking anything.
    ASSERT_EQ(phone.size(), std::size(labels));
    for (Size size : {Size{960, 600}, Size{1280, 720}, Size{1920, 1080}, Size{1024, 700}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        Frames(2);
        for (auto& [path, px] : heights()) EXPECT_GE(px, phone[path] - 0.5f) << path;
    }
    engine::Screen::SetSize(540, 960);
    Frames(2);
    // Wide windows only have a lower limit, but back at the starting size the heights must match
    // in both directions, so a scale left over from a wide window fails here.
    for (auto& [path, px] : heights()) EXPECT_NEAR(px, phone[path], 0.5f) << path << " after the resize back";
}

// The null client with the phone's banner height for the window (50 density pixels high in
// portrait, 32 in landscape).
struct BannerClient : DummyConfigUtilityClient {
    // Takes the window's short side as 360 density pixels and reads the size on each call, so the
    // answer follows a resize. 540x960 gives 50 * 540 / 360 = 75, 1280x720 gives 32 * 720 / 360 =
    // 64, and 960x600 gives 53.33, rounded to 53. A square window counts as portrait.
    int getCurrentSuggestBannerAdHeight() override {
        int w = engine::Screen::width(), h = engine::Screen::height();
        return static_cast<int>(std::lround((w > h ? 32.0 : 50.0) * std::min(w, h) / 360.0));
    }
};

// A banner strip along the bottom, once "loaded": at
// every window shape, and through resizes, the keyboard's plate stays above it and the rows
// keep their order; when the banner is hidden the rows go back down.
TEST_F(Layout, TheRowsStayAboveTheBanner) {
    Profile(5, 5, 0, 0);
    engine::Screen::SetSize(540, 960);
    // Must come before Ensure, so that the controller used here is built around the fixed-height
    // client.
    ADController::UseClientForNextController(std::make_unique<BannerClient>());
    ADController* ads = ADController::Ensure();
    OpenGame();
    Run(1);
    // The resting height without a banner, taken at 540x960. The size list below ends on 540x960
    // too, so the last check compares like with like.
    float plainBottom = Parts()["KeyPlate"].yMin();
    // Stands in for the ad's load callback; no ad is fetched. The assert after it makes sure the
    // controller now counts the banner as shown, otherwise the comparisons below would be against
    // zero.
    ads->client->bannerListener->OnSuccess.Invoke();
    ASSERT_GT(ads->ShownBannerHeight(), 0);
    for (Size size : {Size{540, 960}, Size{1080, 1920}, Size{960, 600}, Size{1280, 720}, Size{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        Frames(2);
        auto parts = Parts();
        // The banner height is asked for again in each round because the client's answer changes
        // with the window. Both sides are in screen pixels.
        EXPECT_GE(parts["KeyPlate"].yMin(), ads->ShownBannerHeight()) << "the banner covers the keyboard";
        EXPECT_LE(parts["KeysTrans"].yMax(), parts["BtnsTrans"].yMax());
        ExpectPictureApart(parts, size);
        EXPECT_LE(parts["PicsTrans"].yMax(), parts["TopBar"].yMin() + 1);
    }
    ads->SetBannerVisibility(false);
    Frames(2);
    EXPECT_NEAR(Parts()["KeyPlate"].yMin(), plainBottom, 0.5f);
}

// Every pop-up of the level screen rests whole inside the window and above the banner strip,
// opened at each window shape and through a resize while it is open (a wide window has only
// 1920 design units of height, less the strip).
TEST_F(Layout, PanelsStayAboveTheBanner) {
    Profile(5, 5, 0, 0);
    engine::Screen::SetSize(960, 600);
    ADController::UseClientForNextController(std::make_unique<BannerClient>());
    ADController* ads = ADController::Ensure();
    OpenGame();
    Run(1);
    ads->client->bannerListener->OnSuccess.Invoke();
    Frames(2);
    auto pixels = [](engine::GameObject* go) {
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        float s = engine::Canvas::RootOf(rt)->scaleFactor();
        engine::Vector2 c[4];
        rt->GetWorldCorners(c);
        return engine::Rect{c[0].x * s, c[0].y * s, (c[2].x - c[0].x) * s, (c[2].y - c[0].y) * s};
    };
    // An ASSERT that fails in here leaves just this lambda, not the test, so the remaining sizes
    // and panels are still checked.
    auto check = [&](engine::GameObject* panel) {
        engine::Rect r = pixels(panel);
        int banner = ads->ShownBannerHeight();
        ASSERT_GT(banner, 0);
        EXPECT_GE(r.yMin(), banner - 0.5f) << panel->name() << " reaches under the banner";
        EXPECT_LE(r.yMax(), engine::Screen::height() + 0.5f) << panel->name() << " rises above the window";
        auto* rt = static_cast<engine::RectTransform*>(panel->transform());
        // The height the panel was built with, before its own scale, whereas r comes from world
        // corners and includes that scale. A panel may shrink to fit, but not below nine tenths of
        // the free height: at 960x600 with a 53 pixel banner that is 0.9 * 547 = 492.3, so one
        // built 700 tall must keep at least 492.3 and one built 400 tall must stay at 400.
        float built = rt->sizeDelta().y * engine::Canvas::RootOf(rt)->scaleFactor();
        EXPECT_GE(r.height, std::min(built, 0.9f * (engine::Screen::height() - banner)))
            << panel->name() << " shrank more than it had to";
    };
    PanelManager* panels = PanelManager::single;
    for (Size size : {Size{960, 600}, Size{1280, 720}, Size{1920, 1080}, Size{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        Frames(2);
        for (Panel* panel : {panels->pausePanel(), panels->shopPanel(), panels->checkPanel()}) {
            ASSERT_NE(panel, nullptr);
            panel->Open(0.3f);
            // Runs past the 0.3 given to Open, so the panel is measured at rest and not while it
            // is still growing.
            Run(0.5f);
            check(panel->gameObject());
            panel->Close(0);
            // Gives the close a frame to take effect before the next panel opens.
            Frames(1);
        }
    }
    // The complete panel, open while the window turns from tall to wide.
    engine::Screen::SetSize(540, 960);
    Frames(2);
    // Typing the answer solves the level, and the wait covers the steps up to the complete panel.
    // That panel then stays open across the resize, so the second check sees a panel laid out for
    // the old shape and moved to the new one.
    Type(gc()->state.answer);
    Run(4.5f);
    ASSERT_TRUE(CompletePanelShown());
    check(panels->successPanel()->gameObject());
    engine::Screen::SetSize(960, 600);
    Frames(2);
    check(panels->successPanel()->gameObject());
}

// The tutorial's tip bubble on level 1 rises with the rows when the banner lifts them, so it
// never sits on the first row of tiles; it follows the banner coming and going.
TEST_F(Layout, TheTutorialBubbleStaysOffTheTilesOverABanner) {
    Profile(1, 1, 0, 0);
    // Set together with level 1 and before the game opens, so the level starts with the tutorial
    // bubble up.
    MPrefs::SetInt("Tutorial Step", 1);
    engine::Screen::SetSize(960, 600);
    ADController::UseClientForNextController(std::make_unique<BannerClient>());
    ADController* ads = ADController::Ensure();
    OpenGame();
    Run(2);
    // Returns canvas units without the scale factor, which is enough because the results are
    // compared only with other rects of the same screen at one window size.
    auto rect = [](const char* name) {
        auto* rt = dynamic_cast<engine::RectTransform*>(engine::GameObject::Find(name)->transform());
        engine::Vector2 c[4];
        rt->GetWorldCorners(c);
        return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    // Comes before the first call of rect, which uses the result of Find without a null check.
    ASSERT_TRUE(engine::GameObject::Find("tips"));
    // The top edge of the highest tile, which is the row nearest the bubble. The search starts at
    // 0, so an empty tile list gives 0.
    auto tilesTop = [] {
        float top = 0;
        for (Keybtn* k : KeyParent::single->keybtnList) {
            engine::Vector2 c[4];
            static_cast<engine::RectTransform*>(k->transform())->GetWorldCorners(c);
            top = std::max(top, c[1].y);
        }
        return top;
    };
    float plain = rect("tips").yMin();
    EXPECT_GE(plain, tilesTop()) << "without a banner";
    ads->client->bannerListener->OnSuccess.Invoke();
    Frames(2);
    ASSERT_GT(ads->ShownBannerHeight(), 0);
    EXPECT_GE(rect("tips").yMin(), tilesTop()) << "the bubble covers the tiles";
    // Strictly higher than before: a bubble that merely had room to spare above the lifted tiles
    // would pass the check above but fail here.
    EXPECT_GT(rect("tips").yMin(), plain);
    ads->SetBannerVisibility(false);
    Frames(2);
    EXPECT_NEAR(rect("tips").yMin(), plain, 0.5f);
}

// ---------------------------------------------------------------- the spelled word

struct WordCase {
    // Goes into both the logoWord and realWord columns, so it is the word spelled in tiles and the
    // written answer as well.
    const char* phrase;
    // The tile letters: those of the phrase with repeats but without spaces, plus spares. HOT DOG
    // needs two Os, and its twelve letters hold two.
    const char* keys;
};

// Uses WithParamInterface because GameWorld already brings in the gtest fixture base;
// TestWithParam would add a second one.
class SpelledWord : public GameWorld, public ::testing::WithParamInterface<WordCase> {};

TEST_P(SpelledWord, SitsInsideThePanelBelowTheWrittenAnswer) {
    const WordCase& c = GetParam();
    // Rows 1 and 2 are ordinary levels that fill the places before the row under test, which is
    // level 3.
    std::string csv = std::string("id,picName1,picName2,logoWord,keylist,realWord\n") +
                      "1,cat.webp,cat.webp,CAT,CATIEDANTNRI,Cat\n2,dog.webp,dog.webp,DOG,DOGFESRTCBBL,Dog\n" +
                      "3,rat.webp,rat.webp," + c.phrase + "," + c.keys + "," + c.phrase + "\n";
    ASSERT_TRUE(engine::Files::WriteAtomic(root / "streaming" / "level.csv", csv));
    Profile(3, 3, 0, 0);
    for (Size size : {Size{540, 960}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        // The pass before has completed level 3, so the playing level is put back and the loaded
        // rows are dropped before the game opens again.
        MPrefs::SetInt("EnglishPlayingLevel", 3);
        CSVReader::LeveldataList->clear();
        OpenGame();
        gc()->Cheat();
        Run(4);
        ASSERT_TRUE(CompletePanelShown());
        SuccessPanel* panel = SuccessPanel::single;
        // Canvas units, so the margin of 20 below means the same share of the panel at either
        // window size.
        auto corners = [](engine::Transform* t) {
            engine::Vector2 c[4];
            static_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
            return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        };
        engine::Rect frame = corners(panel->transform());
        engine::Rect written = corners(panel->realWord->transform());
        // Without any tiles the loop below would check nothing and still pass.
        ASSERT_GT(panel->wordPos->childCount(), 0);
        for (int i = 0; i < panel->wordPos->childCount(); i++) {
            engine::Rect tile = corners(panel->wordPos->GetChild(i));
            EXPECT_GE(tile.xMin(), frame.xMin() + 20) << "tile " << i;
            EXPECT_LE(tile.xMax(), frame.xMax() - 20) << "tile " << i;
            EXPECT_LE(tile.yMax(), written.yMin() + 1) << "tile " << i << " covers the written answer";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, SpelledWord,
                         ::testing::Values(WordCase{"HIPPOPOTAMUS", "HIPPOPOTAMUSXYZ"},
                                           WordCase{"NIGHT WITH STARS", "NIGHTWITHSTARSXY"},
                                           WordCase{"HOT DOG", "NEHGDCTOHMOT"}),
                         [](const ::testing::TestParamInfo<WordCase>& info) {
                             std::string name;
                             // gtest allows only letters, digits and underscores in a test name,
                             // so the spaces go: HOT DOG becomes HOTDOG. Phrases that differ only
                             // by spaces would clash.
                             for (const char* p = info.param.phrase; *p; p++)
                                 if (*p != ' ') name += *p;
                             return name;
                         });

TEST_F(Layout, AFifteenTileKeyboardLeavesThePriceTagsReadable) {
    // The key list of level 3 has fifteen letters, and the count assert below confirms that they
    // became fifteen tiles.
    std::string csv = std::string("id,picName1,picName2,logoWord,keylist,realWord\n") +
                      "1,cat.webp,cat.webp,CAT,CATIEDANTNRI,Cat\n2,dog.webp,dog.webp,DOG,DOGFESRTCBBL,Dog\n" +
                      "3,rat.webp,rat.webp,ICE CREAM,ALRMETNCMEICRKO,Ice cream\n";
    ASSERT_TRUE(engine::Files::WriteAtomic(root / "streaming" / "level.csv", csv));
    Profile(3, 3, 0, 0);
    for (Size size : {Size{540, 960}, Size{1080, 2340}, Size{1280, 720}, Size{960, 600}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        CSVReader::LeveldataList->clear();
        OpenGame();
        Run(1);
        ASSERT_EQ(KeyParent::single->Count(), 15);
        // Starts far above any real edge so the first tag replaces it, and ends as the lowest
        // bottom edge of the three tags. Tiles are held below that one line wherever they stand
        // across the screen, which is stricter than testing for overlap.
        float tagsBottom = 1e9f;
        for (const char* boost : {"searchbtn", "deletebtn", "passbtn"}) {
            engine::GameObject* button = engine::GameObject::Find(boost);
            ASSERT_NE(button, nullptr) << boost;
            engine::Transform* tag = button->transform()->Find("coin");
            ASSERT_NE(tag, nullptr) << boost;
            engine::Vector2 c[4];
            static_cast<engine::RectTransform*>(tag)->GetWorldCorners(c);
            tagsBottom = std::min(tagsBottom, c[0].y);
        }
        for (Keybtn* k : KeyParent::single->keybtnList) {
            engine::Vector2 c[4];
            static_cast<engine::RectTransform*>(k->transform())->GetWorldCorners(c);
            EXPECT_LE(c[1].y, tagsBottom) << "tile " << k->keynum << " covers a price tag";
        }
    }
}

// ---------------------------------------------------------------- texts

// Every text of the level screens that its rect cuts: a word broken between characters, lines
// dropped, or a line wider than an unwrapped rect; "path: text (size)".
std::vector<std::string> CutTexts() {
    std::vector<std::string> out;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return out;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(false)) {
            if (text->text().empty() || !text->isActiveAndEnabled()) continue;
            const engine::Canvas* canvas = engine::Canvas::RootOf(text->transform());
            if (!canvas) continue;
            // Laid out at the canvas's present scale, so the result depends on the window size and
            // has to be taken again after a change.
            auto settings = text->LayoutSettings(canvas->scaleFactor());
            auto result = engine::TextLayout::Layout(text->text(), settings, text->LayoutFonts());
            // A button's label and a ribbon's title are one line: wrapped, they read as two.
            const engine::Transform* parent = text->transform()->parent();
            bool oneLine = text->gameObject()->name() == "title_text" ||
                           (parent && parent->gameObject()->GetComponent<engine::Button>());
            // A line break written into the text itself is intended and doesn't count. A button
            // reading "Play again" on two lines is reported, while "Play\nagain" is not.
            bool wraps = oneLine && result.lines.size() > 1 && text->text().find('\n') == std::string::npos;
            if (result.fits && !wraps) continue;
            std::string path;
            // Climbs from the text and puts each name in front, stopping before the root, so a
            // label in a panel under the root reads "/Panel/Label".
            for (const engine::Transform* t = text->transform(); t && t != root->transform(); t = t->parent())
                path = "/" + t->gameObject()->name() + path;
            out.push_back(path + ": \"" + text->text() + "\" (" + std::to_string(result.fontSize) + ")" +
                          (wraps ? " wraps" : ""));
        }
    }
    return out;
}

struct TextCase {
    Size size;
    const char* language;
};

class TextsAtEverySize : public GameWorld, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextsAtEverySize, NoTextOfTheLevelScreensIsCut) {
    const Size size = GetParam().size;
    const std::string language = GetParam().language;
    engine::Screen::SetSize(size.w, size.h);
    auto renderer = engine::Renderer::CreateOffscreen(size.w, size.h);  // fonts and metrics
    ASSERT_NE(renderer, nullptr);
    LoadLevelDocuments();
    // Big numbers everywhere they show: the balance, the owned counts.
    Profile(4, 4, 9, 123456);
    MPrefs::SetInt("SearchNumbers", 88);
    MPrefs::SetInt("DeleteNumbers", 88);
    // Written after Profile and under names built from the language, such as SpanishPlayingLevel,
    // so the game opens on level 4 of that language.
    MPrefs::SetString("Language", language);
    MPrefs::SetInt(language + "Level", 4);
    MPrefs::SetInt(language + "PlayingLevel", 4);
    OpenGame();
    Run(1);
    // Level 4 is the one opened, so a language with fewer levels has nothing to show and is
    // skipped instead of failed.
    if (LevelRecords::Count(language) < 4) GTEST_SKIP() << "the built content has no " << language << " levels";
    // The longest tip of the built levels.
    std::string longest;
    for (int level = 1; level <= GameData::GetLevelCount(); level++) {
        // The length is in bytes, so an accented letter counts as two or more; among equally long
        // tips the first is kept.
        const std::string& tip = GameData::GetValue(level).tip;
        if (tip.size() > longest.size()) longest = tip;
    }
    gc()->state.qtips = longest;
    gc()->ShowTips();
    ASSERT_TRUE(gc()->state.showhint);
    std::vector<std::string> cut = CutTexts();

    // Each pop-up on its own.
    PanelManager* panels = PanelManager::single;
    for (engine::GameObject* panel :
         {PausePanel::single->gameObject(), ShoppingPanel::single->gameObject(), OneTimeBonus::single->gameObject(),
          CheckPanel::single->gameObject()}) {
        // Shown directly at full scale, without the opening animation, and hidden again so the
        // next scan doesn't include it. The level screen behind is scanned along with each pop-up,
        // so one cut text there can be listed several times.
        panel->SetActive(true);
        panel->transform()->SetLocalScale(engine::Vector3::one());
        Frames(1);
        for (auto& c : CutTexts()) cut.push_back(c);
        panel->SetActive(false);
        Frames(1);
    }
    (void)panels;

    // The complete panel with the coin box: waiting, then open.
    Type(gc()->state.answer);
    Run(4.5f);
    ASSERT_TRUE(CompletePanelShown());
    for (auto& c : CutTexts()) cut.push_back(c);
    SuccessPanel::single->boxAnim->OpenBoxAndReturnTime();
    Run(1.6f);
    for (auto& c : CutTexts()) cut.push_back(c);

    // Gathers the findings into one message, so a single run names each text that was cut and not
    // just the first.
    std::string all;
    for (auto& c : cut) all += "\n  " + c;
    EXPECT_TRUE(cut.empty()) << language << " " << size.w << "x" << size.h << ":" << all;
}

// Three languages times seven sizes make 21 cases; each pair occurs once, which the test names
// depend on.
std::vector<TextCase> EverySizeAndLanguage() {
    std::vector<TextCase> out;
    for (const char* language : {"English", "Spanish", "Portuguese"})
        for (Size size : {Size{540, 960}, Size{720, 1280}, Size{1080, 1920}, Size{1440, 2560}, Size{1080, 2340},
                          Size{960, 600}, Size{1280, 720}})
            out.push_back({size, language});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Layout, TextsAtEverySize, ::testing::ValuesIn(EverySizeAndLanguage()),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             // Builds names such as English_540x960, keeping to the characters
                             // gtest accepts.
                             return std::string(info.param.language) + "_" + std::to_string(info.param.size.w) +
                                    "x" + std::to_string(info.param.size.h);
                         });

}  // namespace
}  // namespace gamecontroltest
