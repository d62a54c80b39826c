// The camera and canvas fitting rules, and the level number's digit pictures.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/Title.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct FitCase {
    const char* device;
    int width, height;
    float halfHeight;  // the camera's fitted half-height from 9.6
    float match;       // the canvas's raw width-or-height match
};

class Fitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fitting, KeepsTheDesignWidthOnTheCameraAndPicksTheCanvasMatch) {
    const FitCase& c = GetParam();
    float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_NEAR(CameraScript::FitHalfHeight(9.6f, aspect), c.halfHeight, 0.01f) << c.device;
    EXPECT_NEAR(CanvasScale::Match(aspect), c.match, 0.01f) << c.device;
    // The visible camera width never drops below the design's 10.8 units.
    EXPECT_GE(2 * CameraScript::FitHalfHeight(9.6f, aspect) * aspect, 10.8f - 1e-3f) << c.device;
}

INSTANTIATE_TEST_SUITE_P(
    ScreenFit, Fitting,
    ::testing::Values(
        // A 9:19.5 phone: the camera widens to 10.8 / 0.923 and the canvas fits the width.
        FitCase{"9:19.5 phone", 900, 1950, 11.7f, 0},
        // A 3:4 tablet: the camera keeps its own size; the canvas fits the height (18).
        FitCase{"3:4 tablet", 1536, 2048, 9.6f, 18},
        // The design's own 9:16: both rules sit on their turning point.
        FitCase{"9:16", 1080, 1920, 9.6f, 0},
        // A landscape window: far past "fit the height".
        FitCase{"960x600", 960, 600, 9.6f, 99.6f}));

TEST(ScreenFit, TheCanvasTakesTheMatchClampedToFitTheHeight) {
    EXPECT_FLOAT_EQ(CanvasScale::MatchFor(1536, 2048), 1);
    EXPECT_FLOAT_EQ(CanvasScale::MatchFor(900, 1950), 0);
    EXPECT_NEAR(CanvasScale::MatchFor(1090, 1920), 0.5f, 0.01f);
    // No screen yet: fit the width rather than divide by nothing.
    EXPECT_FLOAT_EQ(CanvasScale::MatchFor(0, 0), 0);
    EXPECT_FLOAT_EQ(CameraScript::FitHalfHeight(9.6f, 0), 9.6f);
}

struct FitWorld : panelstest::PanelsWorld {};

TEST_F(FitWorld, TheComponentsFollowAResizedWindow) {
    engine::Screen::SetSize(900, 1950);
    OpenScene("FitScene");
    auto* go = engine::GameObject::Find("Canvas");
    auto* scale = go->AddComponent<CanvasScale>();
    auto* camera = go->AddComponent<CameraScript>();
    EXPECT_EQ(CameraScript::instance, camera);
    EXPECT_NEAR(camera->orthographicSize, 11.7f, 0.01f);
    EXPECT_FLOAT_EQ(scale->canvasScaler->matchWidthOrHeight(), 0);
    engine::Screen::SetSize(1536, 2048);
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 9.6f, 0.01f);
    EXPECT_FLOAT_EQ(scale->canvasScaler->matchWidthOrHeight(), 1);
    EXPECT_NEAR(scale->canvasScaler->size().y, 1920, 0.5f);
}

TEST_F(FitWorld, CameraPointsLieOnTheCanvasAroundItsCentre) {
    struct Case {
        int width, height;
        engine::Vector2 centre;  // the canvas's centre in design units
    };
    for (Case c :
         {Case{900, 1950, {540, 1170}}, Case{1536, 2048, {720, 960}}, Case{1080, 1920, {540, 960}}}) {
        engine::Screen::SetSize(c.width, c.height);
        engine::Vector2 o = CameraScript::DesignPoint({0, 0});
        EXPECT_NEAR(o.x, c.centre.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(o.y, c.centre.y, 0.5f) << c.width << "x" << c.height;
        // A camera unit is 100 design units on every shape the canvas rule fits.
        engine::Vector2 p = CameraScript::DesignPoint({2, -1.5f});
        EXPECT_NEAR(p.x - o.x, 200, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(p.y - o.y, -150, 0.5f) << c.width << "x" << c.height;
        engine::Vector2 back = CameraScript::CameraPoint(p);
        EXPECT_NEAR(back.x, 2, 1e-3f);
        EXPECT_NEAR(back.y, -1.5f, 1e-3f);
    }
}

// ---------------------------------------------------------------- level number

struct DigitCase {
    int level;
    int shown;
    std::array<int, 4> digits;
};

class TitleDigits : public ::testing::TestWithParam<DigitCase> {};

TEST_P(TitleDigits, ShowOnlyTheDigitsTheLevelNeeds) {
    const DigitCase& c = GetParam();
    EXPECT_EQ(Title::DigitCount(c.level), c.shown) << c.level;
    EXPECT_EQ(Title::Digits(c.level), c.digits) << c.level;
}

INSTANTIATE_TEST_SUITE_P(Title, TitleDigits,
                         ::testing::Values(DigitCase{7, 1, {0, 0, 0, 7}}, DigitCase{42, 2, {0, 0, 4, 2}},
                                           DigitCase{512, 3, {0, 5, 1, 2}}, DigitCase{1024, 4, {1, 0, 2, 4}},
                                           DigitCase{9, 1, {0, 0, 0, 9}}, DigitCase{10, 2, {0, 0, 1, 0}},
                                           DigitCase{99, 2, {0, 0, 9, 9}}, DigitCase{100, 3, {0, 1, 0, 0}},
                                           DigitCase{999, 3, {0, 9, 9, 9}},
                                           DigitCase{1000, 4, {1, 0, 0, 0}}));

struct TitleWorld : panelstest::PanelsWorld {
    Title* title = nullptr;
    std::array<engine::Image*, 4> images{};

    void Build() {
        OpenScene("TitleScene");
        auto* header = engine::GameObject::CreateUI("LevelTitle", canvas);
        auto* badge = engine::GameObject::CreateUI("LevelBadge", canvas);
        title = badge->AddComponent<Title>();
        title->levelText = header->AddComponent<engine::Text>();
        for (int i = 0; i < 4; i++) {
            auto* d = engine::GameObject::CreateUI("lv" + std::to_string(i), badge->transform());
            images[static_cast<size_t>(i)] = title->lvImg[static_cast<size_t>(i)] =
                d->AddComponent<engine::Image>();
        }
        title->num = Title::LoadDigits();
    }
    // The digit each image shows, -1 where it is hidden.
    std::array<int, 4> Shown() const {
        std::array<int, 4> out{};
        for (size_t i = 0; i < 4; i++) {
            out[i] = -1;
            if (!images[i]->gameObject()->activeSelf()) continue;
            for (int d = 0; d < 10; d++)
                if (images[i]->sprite() == title->num[static_cast<size_t>(d)]) out[i] = d;
        }
        return out;
    }
};

TEST_F(TitleWorld, TheHeaderNamesTheLevelAndTheDigitsShowItsNumber) {
    Build();
    for (auto& s : title->num) ASSERT_TRUE(s) << "a digit picture is missing";
    title->UpdateTitle(1024);
    EXPECT_EQ(title->levelText->text(), "Level 1024");
    EXPECT_EQ(Shown(), (std::array<int, 4>{1, 0, 2, 4}));
    title->UpdateTitle(42);
    EXPECT_EQ(title->levelText->text(), "Level 42");
    EXPECT_EQ(Shown(), (std::array<int, 4>{-1, -1, 4, 2}));
    // The shown digits sit centred on the badge.
    auto x = [&](int i) {
        return static_cast<engine::RectTransform*>(images[static_cast<size_t>(i)]->transform())
            ->anchoredPosition()
            .x;
    };
    EXPECT_NEAR(x(2) + x(3), 0, 0.01f);
    title->UpdateTitle(7);
    EXPECT_EQ(Shown(), (std::array<int, 4>{-1, -1, -1, 7}));
    EXPECT_NEAR(x(3), 0, 0.01f);
    // Past the last level there is nothing to name: no text, no badge.
    title->UpdateTitle(0);
    EXPECT_EQ(title->levelText->text(), "");
    EXPECT_FALSE(title->gameObject()->activeSelf());
}

}  // namespace
