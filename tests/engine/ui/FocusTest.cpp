// The keyboard and gamepad focus: what it can reach, where the arrows take it, what Enter
// presses, on the real input path.
#include <gtest/gtest.h>

#include <string>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

// Three buttons in a row and one below the middle, recording their clicks.
class Focus : public UiTest {
protected:
    Focus() {
        left = MakeButton("left", {-300, 200});
        middle = MakeButton("middle", {0, 200});
        right = MakeButton("right", {300, 200});
        below = MakeButton("below", {40, -200});
        Step();
    }
    Button* MakeButton(const char* name, Vector2 centre, Transform* parent = nullptr) {
        Image* img = ImageBox(name, parent ? parent : root, centre, {200, 100});
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.Add([this, name] { clicks += std::string(name) + ";"; });
        return b;
    }
    // One key press as the app feeds it: down before a frame, up before the next.
    void Press(KeyCode key) {
        Input::FeedKey(key, true);
        FocusNavigator::BeforeFrame();
        Step();
        Input::FeedKey(key, false);
        FocusNavigator::BeforeFrame();
        Step();
    }
    std::string Focused() {
        GameObject* f = FocusNavigator::focused();
        return f ? f->name() : "none";
    }
    Button *left, *middle, *right, *below;
    std::string clicks;
};

TEST_F(Focus, TabGoesInReadingOrderAndArrowsToTheNearestThatWay) {
    EXPECT_EQ(Focused(), "none");
    Press(KeyCode::Tab);  // the first press shows the ring on the first target
    EXPECT_EQ(Focused(), "left");
    struct Step {
        KeyCode key;
        const char* focus;
    };
    const Step steps[] = {
        {KeyCode::Tab, "middle"},       {KeyCode::Tab, "right"},     {KeyCode::Tab, "below"},
        {KeyCode::Tab, "left"},         {KeyCode::RightArrow, "middle"}, {KeyCode::DownArrow, "below"},
        {KeyCode::DownArrow, "below"},  // nothing further down: it stays
        {KeyCode::UpArrow, "middle"},   {KeyCode::LeftArrow, "left"},    {KeyCode::LeftArrow, "left"},
    };
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focused(), s.focus) << KeyCodeName(s.key);
    }
    EXPECT_EQ(clicks, "");
}

TEST_F(Focus, EnterPressesTheFocusedButtonOnceAndIsTheGamesWithoutARing) {
    Press(KeyCode::Return);  // no ring yet: Enter is left to the game
    EXPECT_EQ(clicks, "");
    EXPECT_EQ(Focused(), "none");
    Input::FeedKey(KeyCode::Return, true);
    FocusNavigator::BeforeFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Step();
    Input::FeedKey(KeyCode::Return, false);
    Step();

    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    // The ring's Enter is its own: the game does not see it pressed.
    Input::FeedKey(KeyCode::Return, true);
    FocusNavigator::BeforeFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    Step();
    Input::FeedKey(KeyCode::Return, false);
    FocusNavigator::BeforeFrame();
    Step();
    EXPECT_EQ(clicks, "middle;");
}

TEST_F(Focus, APanelOverTheButtonsTakesTheRingAndATapPutsItAway) {
    Press(KeyCode::Tab);
    EXPECT_EQ(Focused(), "left");
    // A panel: a backdrop over the whole screen (no button to walk to) with one button.
    Image* backdrop = ImageBox("backdrop", root, {0, 0}, {1080, 1920});
    MakeButton("ok", {0, -500}, backdrop->transform());
    Step();
    EXPECT_EQ(Focused(), "ok");
    Press(KeyCode::Tab);
    EXPECT_EQ(Focused(), "ok");  // the buttons under it are out of reach
    backdrop->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Focused(), "left");
    // A dimmed button is left too.
    left->SetInteractable(false);
    Step();
    EXPECT_EQ(Focused(), "middle");
    Input::FeedPointer(0, TouchPhase::Began, At(500, 900));
    FocusNavigator::BeforeFrame();
    EXPECT_EQ(Focused(), "none");
}

TEST(FocusNearest, StraightAheadBeatsNearerButFarToTheSide) {
    // From a box at the origin: one far ahead on the line, one nearer but well to the side.
    std::vector<FocusNavigator::Target> targets = {
        {nullptr, Rect(590, -10, 20, 20)},   // 600 to the right, on the line
        {nullptr, Rect(190, 390, 20, 20)},   // 200 right, 400 up
        {nullptr, Rect(-210, -10, 20, 20)},  // to the left
    };
    Rect from(-10, -10, 20, 20);
    EXPECT_EQ(FocusNavigator::Nearest(targets, from, {1, 0}), 0);
    EXPECT_EQ(FocusNavigator::Nearest(targets, from, {-1, 0}), 2);
    EXPECT_EQ(FocusNavigator::Nearest(targets, from, {0, 1}), 1);
    EXPECT_EQ(FocusNavigator::Nearest(targets, from, {0, -1}), -1);
}

}  // namespace
