// The decorations: a button's two looks and the stepping spinner.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Decor.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct Decor : panelstest::PanelsWorld {};

// Without a mask, the grey look swaps the button's sprite and the label's outline colour, and
// SetNormal must restore both.
TEST_F(Decor, AButtonGreysByItsMaskWhenItHasOneElseByItsSpritesAndOutlines) {
    OpenScene("Decor");
    auto* go = engine::GameObject::CreateUI("btn", canvas);
    auto* img = go->AddComponent<engine::Image>();
    auto* label = engine::GameObject::CreateUI("txt", go->transform());
    label->AddComponent<engine::Text>();
    auto* outline = label->AddComponent<engine::Outline>();
    auto* look = go->AddComponent<ButtonColor>();
    auto normal = engine::Resources::Load<engine::Sprite>("UI/button");
    auto grey = engine::Resources::Load<engine::Sprite>("UI/panel");
    look->btnImg = {img};
    look->normalbtn = {normal};
    look->greybtn = {grey};
    look->btnText[0] = outline;
    look->SetGrey();
    EXPECT_EQ(img->sprite(), grey);
    EXPECT_EQ(outline->effectColor(), look->grey);
    EXPECT_FLOAT_EQ(look->grey.a, 0.55f);
    look->SetNormal();
    EXPECT_EQ(img->sprite(), normal);
    EXPECT_EQ(outline->effectColor(), look->normal);

    // With a grey cover, the cover alone is the greyed look.
    auto* cover = engine::GameObject::CreateUI("mask", go->transform());
    // The mask is attached while the button looks normal. If SetGrey still swapped sprites as
    // well, the image would no longer show the normal one.
    look->mask = cover;
    look->SetGrey();
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(img->sprite(), normal);
    look->SetNormal();
    EXPECT_FALSE(cover->activeSelf());
}

// Time adds up across calls until it reaches a step of 0.15 s: 0.1 s turns nothing, and 0.05 s
// more gives the first 45 degrees.
TEST_F(Decor, TheSteppingSpinnerTurnsFortyFiveDegreesEveryStepAndWraps) {
    OpenScene("Decor");
    auto* go = engine::GameObject::CreateUI("spin", canvas);
    auto* spin = go->AddComponent<ProgressImg>();
    spin->Advance(0.1f);
    EXPECT_FLOAT_EQ(spin->rz, 0);
    spin->Advance(0.05f);
    EXPECT_FLOAT_EQ(spin->rz, 45);
    // Seven more steps add 315 degrees to the 45, and the resulting 360 is stored as 0.
    for (int i = 0; i < 7; i++) spin->Advance(0.15f);
    EXPECT_FLOAT_EQ(spin->rz, 0) << "eight steps make a full turn";
    // The angle depends on elapsed time alone, so a progress value of 0.7 leaves it at 0.
    spin->UpdateProgress(0.7f);
    EXPECT_FLOAT_EQ(spin->rz, 0) << "progress does not turn it";
}

}  // namespace
