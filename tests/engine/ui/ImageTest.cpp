/*
 * Checks the values an image or text derives from its settings before drawing: fill amount, native
 * size, aspect-preserving rectangle, group alpha and tag-free text. Each test builds its objects
 * under the fixture's root and reads the results back directly, so nothing is rendered and no
 * frame is stepped.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/res/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

using UiImage = UiTest;

TEST_F(UiImage, FillAmountIsClampedToZeroOne) {
    Image* img = ImageBox("bar", root, {0, 0}, {300, 40});
    img->SetType(Image::Type::Filled);
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, std::pair{0.3f, 0.3f}, std::pair{1.7f, 1.0f}}) {
        img->SetFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
    }
}

TEST_F(UiImage, NativeSizeAndPreservedAspectFollowTheSprite) {
    auto sprite = Sprite::FromSvgText(
        "wide",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100"/></svg>)");
    // Stops the test here on a failed parse, since the sizes below all depend on the sprite.
    ASSERT_TRUE(sprite);
    Image* img = ImageBox("pic", root, {0, 0}, {10, 10});
    img->SetSprite(sprite);
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{200, 100}));

    // In a square rect the 2:1 picture is drawn full width, centred vertically.
    img->rectTransform()->SetSizeDelta({300, 300});
    img->SetPreserveAspect(true);
    EXPECT_EQ(img->DrawRect(), (Rect{-150, -75, 300, 150}));
}

TEST_F(UiImage, GroupAlphasMultiplyIntoTheDrawColour) {
    auto* panel = Box("panel", root, {0, 0}, {500, 500});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = Box("inner", panel, {0, 0}, {100, 100});
    inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* img = ImageBox("dot", inner, {0, 0}, {10, 10});
    img->SetColor({1, 1, 1, 0.8f});
    // The image's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(img->EffectiveAlpha(), 0.2f, 1e-6f);
    EXPECT_NEAR(img->DrawColor().a, 0.2f, 1e-6f);
    // The inner group still applies its own 0.5 but cuts off the panel above it, leaving 0.8 * 0.5
    // = 0.4.
    inner->gameObject()->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_NEAR(img->EffectiveAlpha(), 0.4f, 1e-6f);
}

TEST_F(UiImage, TextPlainTextDropsOnlyWellFormedTags) {
    auto* text = Box("label", root, {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
    // The last two tags must survive as literal text: one has an unknown name, the other a known
    // name with a value that is not a colour.
    text->SetText("<color=#ff0000>Red</color> and <size=50>big</size> <b>bold</b> <colour=x> <color=nope>");
    EXPECT_EQ(text->PlainText(), "Red and big bold <colour=x> <color=nope>");
    text->SetSupportRichText(false);
    // With rich text off, tags are ordinary characters and the whole string comes back unchanged.
    EXPECT_EQ(text->PlainText(), text->text());
}

}  // namespace
