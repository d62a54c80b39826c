/*
 * Taps toggles through the input path and checks their state, check marks and notifications, in a
 * group and alone. The fixture puts three toggles in one ToggleGroup and logs each reported change
 * as index and sign. The group settles its state in its Start, so the group tests run a Step
 * before they look at it.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestKit.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

// Three toggles in a row, each with a check mark, in one group.
class ToggleGroupTest : public UiTest {
protected:
    ToggleGroupTest() {
        group = Box("group", root, {0, 0}, {900, 200})->gameObject()->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; i++) {
            Image* bg = ImageBox("t", group->transform(), {(i - 1) * 300.0f, 0}, {200, 200});
            auto* t = bg->gameObject()->AddComponent<Toggle>();
            t->SetGraphic(ImageBox("check", bg->transform(), {0, 0}, {50, 50}));
            t->SetGroup(group);
            t->onValueChanged.Add([this, i](bool on) { log += std::to_string(i) + (on ? "+" : "-"); });
            toggles[i] = t;
        }
    }
    Vector2 On(int i) const { return At((i - 1) * 300.0f, 0); }
    // Three digits for isOn, then three for whether the check graphic is enabled: 100100 means the
    // first toggle is on and is the only one marked.
    std::string States() const {
        std::string s;
        for (auto* t : toggles) s += t->isOn() ? '1' : '0';
        for (auto* t : toggles) s += t->graphic()->enabled() ? '1' : '0';
        return s;
    }
    ToggleGroup* group;
    Toggle* toggles[3];
    std::string log;
};

TEST_F(ToggleGroupTest, GroupTurnsOneOnAtStartAndKeepsExactlyOneOn) {
    Step();  // the group's Start
    EXPECT_EQ(States(), "100100");
    log.clear();

    Tap(On(2));
    EXPECT_EQ(States(), "001001");
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(log, "0-2+");
    // Tapping the one that is on leaves it on, silently.
    Tap(On(2));
    EXPECT_EQ(States(), "001001");
    EXPECT_EQ(log, "0-2+");
    // Turning it off from code is refused too.
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), "001001");
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheLastOneGoOff) {
    group->SetAllowSwitchOff(true);
    Step();
    EXPECT_EQ(States(), "000000");
    Tap(On(1));
    Tap(On(1));
    EXPECT_EQ(States(), "000000");
    // The log was not cleared, so it also shows that the start reported nothing.
    EXPECT_EQ(log, "1+1-");
}

TEST_F(ToggleGroupTest, SetWithoutNotifyStillKeepsTheGroupValid) {
    Step();
    log.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), "010010");
    EXPECT_EQ(log, "");
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);
}

TEST_F(ToggleGroupTest, LoneToggleFlipsOnEachTap) {
    Image* bg = ImageBox("alone", root, {0, 600}, {100, 100});
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    std::string seen;
    t->onValueChanged.Add([&](bool on) { seen += on ? "+" : "-"; });
    Tap(At(0, 600));
    Tap(At(0, 600));
    // The third tap must leave both the log and the state as the second one left them.
    t->SetInteractable(false);
    Tap(At(0, 600));
    EXPECT_EQ(seen, "+-");
    EXPECT_FALSE(t->isOn());
}

}  // namespace
