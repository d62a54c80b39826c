// The level screen's art, drawn from the SVG files under assets/UI/Game: every picture the
// game names is there, and the templates come out in the colours the game fills in.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/res/Sprite.h"
#include "game/ui/GameSceneArt.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;
using namespace emblemix::gameart;

namespace {

using SceneArt = panelstest::PanelsWorld;

// "#rrggbb" of the pixel at (x, y) of the sprite drawn at its own size.
std::string PixelAt(const engine::Sprite& sprite, int x, int y) {
    auto surface = sprite.Rasterize(0, 0);
    if (!surface) return "no raster";
    SDL_Surface* s = surface.get();
    Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", r, g, b);
    return hex;
}

TEST_F(SceneArt, EveryPictureAndEveryIconIsDrawn) {
    OpenScene("Game");
    for (int icon = 0; icon <= static_cast<int>(Icon::Stats); icon++)
        EXPECT_TRUE(RoundButton(static_cast<Icon>(icon), palette::Face::Spent)) << "icon " << icon;
    for (int pill = 0; pill <= static_cast<int>(palette::Pill::Sky); pill++)
        EXPECT_TRUE(PillButton(static_cast<palette::Pill>(pill))) << "pill " << pill;
    // Variants: ribbon kinds, thumbs (up, down, outlined), mascots, banner parts.
    for (int picture = 0; picture <= static_cast<int>(Picture::PointingHand); picture++)
        for (int variant = 0; variant < 4; variant++)
            EXPECT_TRUE(Draw(static_cast<Picture>(picture), variant)) << "picture " << picture << " variant " << variant;
}

TEST_F(SceneArt, TemplatesTakeTheColoursTheGameGives) {
    OpenScene("Game");
    // Below the glyph, inside the rim: the face's own colour.
    for (auto face : {palette::Face::Pause, palette::Face::Reveal, palette::Face::Video}) {
        auto button = RoundButton(Icon::Pause, face);
        ASSERT_TRUE(button);
        EXPECT_EQ(PixelAt(*button, 64, 112), palette::Hex(face));
    }
    // Two faces of one icon are two sprites; one face asked twice is one.
    EXPECT_NE(RoundButton(Icon::Tip, palette::Face::Tip), RoundButton(Icon::Tip, palette::Face::Danger));
    EXPECT_EQ(RoundButton(Icon::Tip, palette::Face::Tip), RoundButton(Icon::Tip, palette::Face::Tip));
    // The filled thumbs in their colours: green up, red down.
    EXPECT_EQ(PixelAt(*Thumb(true, true), 30, 80), "#3cc46b");
    EXPECT_EQ(PixelAt(*Thumb(false, true), 98, 52), "#ff6b6b");
    // A pill keeps its 9-slice border from its file.
    EXPECT_EQ(PillButton(palette::Pill::Go)->border().left, 58);
}

}  // namespace
