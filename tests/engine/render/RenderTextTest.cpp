/*
 * Draws a text label offscreen and checks it by counting pixels of a colour inside regions of the
 * frame, not by comparing images. The fixture puts a red label at the screen centre; the tests
 * change it, draw, and count, so a draw has to come between a change and the count that depends on
 * it. Lower bounds are loose because the amount of ink depends on the font, while areas that must
 * stay empty are compared with zero.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::rendertest;

namespace {

// The colour tests leave out dim edge pixels: (120, 0, 0), a partly covered red pixel on black, is
// Lit but not Reddish.
bool Reddish(Rgba c) {
    return c.r > 150 && c.g < 80 && c.b < 80;
}
bool Bluish(Rgba c) {
    return c.b > 150 && c.r < 80 && c.g < 80;
}
bool Greenish(Rgba c) {
    return c.g > 150 && c.r < 80 && c.b < 80;
}
bool Lit(Rgba c) {
    return c.r + c.g + c.b > 60;
}

class RenderText : public RenderTest {
protected:
    RenderText() {
        text = Box("label", nullptr, {0, 0}, {180, 60})->gameObject()->AddComponent<Text>();
        text->SetText("HHHH");
        text->SetFontSize(40);
        text->SetColor(Color::red());
    }
    // The label's rect: x in [-90, 90), y in [-30, 30).
    template <typename Pred>
    int InRect(Pred p) {
        return Count(-90, -30, 90, 30, p);
    }
    // Subtracts the label's rect from the whole 200x400 screen, so it holds only while that rect
    // lies fully on screen.
    int Outside() { return Count(-100, -200, 100, 200, Lit) - InRect(Lit); }
    Text* text;
};

TEST_F(RenderText, DrawsGlyphsOfTheTextColourInsideItsRect) {
    Draw();
    EXPECT_GT(InRect(Reddish), 200);
    EXPECT_EQ(Outside(), 0);
}

TEST_F(RenderText, RichTextColoursItsRuns) {
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("<color=#0000ff>HH</color>HH");
    Draw();
    int blueLeft = Count(-90, -30, 0, 30, Bluish), redLeft = Count(-90, -30, 0, 30, Reddish);
    int blueRight = Count(0, -30, 90, 30, Bluish), redRight = Count(0, -30, 90, 30, Reddish);
    EXPECT_GT(blueLeft, 100);
    EXPECT_GT(redRight, 100);
    // The tenth allows for ink near the centre line: with 500 blue pixels on the left, up to 49
    // red ones may stray there.
    EXPECT_LT(redLeft, blueLeft / 10);
    EXPECT_LT(blueRight, redRight / 10);
}

TEST_F(RenderText, OutlineAddsEffectColourAroundTheText) {
    Draw();
    int redBefore = InRect(Reddish);
    EXPECT_EQ(InRect(Greenish), 0);
    auto* outline = text->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor(Color(0, 1, 0, 1));
    outline->SetEffectDistance({2, -2});
    Draw();
    EXPECT_GT(InRect(Greenish), 50);
    // Drawn under the text: the glyphs themselves keep their colour.
    EXPECT_GT(InRect(Reddish), redBefore / 2);
    outline->SetEnabled(false);
    Draw();
    EXPECT_EQ(InRect(Greenish), 0);
}

TEST_F(RenderText, AlignmentMovesTheGlyphs) {
    text->SetText("H");
    text->SetAlignment(TextAnchor::LowerRight);
    Draw();
    EXPECT_GT(Count(0, -30, 90, 0, Reddish), 50);
    EXPECT_EQ(Count(-90, -30, 0, 30, Reddish), 0);
    // Only the top quarter of the rect is checked, since a size 40 glyph aligned to the bottom of
    // a rect 60 high can still reach above the centre line.
    EXPECT_EQ(Count(0, 15, 90, 30, Reddish), 0);
    text->SetAlignment(TextAnchor::UpperLeft);
    Draw();
    EXPECT_GT(Count(-90, 0, 0, 30, Reddish), 50);
    EXPECT_EQ(Count(0, -30, 90, 30, Reddish), 0);
}

TEST_F(RenderText, GroupAlphaAndDisabledTextApply) {
    // The alpha here is that of the text colour itself. Red is restored before the text is
    // disabled, so the second zero count tests the enabled flag alone.
    text->SetColor(Color(1, 0, 0, 0));
    Draw();
    EXPECT_EQ(InRect(Lit), 0);
    text->SetColor(Color::red());
    text->SetEnabled(false);
    Draw();
    EXPECT_EQ(InRect(Lit), 0);
}

TEST_F(RenderText, GlyphsAreRasterizedAtTheirOnScreenSize) {
    text->SetText("H");
    text->SetAlignment(TextAnchor::MiddleCenter);
    Draw();
    int atOne = InRect(Reddish);
    // Half the font size on a canvas that doubles everything: the same pixels.
    canvas->SetReferenceResolution({kW / 2, kH / 2});
    // Size 20 at canvas scale 2 gives 40 pixels, and the 90x30 rect still covers 180x60 pixels,
    // the area InRect counts.
    text->SetFontSize(20);
    text->rectTransform()->SetSizeDelta({90, 30});
    Draw();
    int atTwo = InRect(Reddish);
    EXPECT_NEAR(atTwo, atOne, atOne / 10);
    // An object scale counts the same way.
    canvas->SetReferenceResolution({kW, kH});
    // The canvas scale is back to 1, so the object scale now supplies the factor of 2 for the font
    // and the rect.
    text->transform()->SetLocalScale({2, 2, 1});
    Draw();
    EXPECT_NEAR(InRect(Reddish), atOne, atOne / 10);
}

TEST_F(RenderText, RotatedTextTurnsWithItsObject) {
    text->SetText("HHHHHH");
    text->SetFontSize(30);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // The 180x60 rect turns into one 60 wide and 180 tall, x from -30 to 30, so the side bands
    // starting at 40 lie clear of it.
    text->transform()->SetLocalEulerAngles({0, 0, 90});
    Draw();
    // Now a tall column: ink above and below the centre, none far left or right.
    EXPECT_GT(Count(-20, 30, 20, 90, Reddish), 100);
    EXPECT_GT(Count(-20, -90, 20, -30, Reddish), 100);
    EXPECT_EQ(Count(-100, -30, -40, 30, Reddish) + Count(40, -30, 100, 30, Reddish), 0);
}

TEST_F(RenderText, ChangingTheTextRedraws) {
    text->SetText("H");
    Draw();
    int one = InRect(Reddish);
    text->SetText("HHH");
    Draw();
    EXPECT_GT(InRect(Reddish), 2 * one);
}

}  // namespace
