#pragma once
// The "Game" scene's own pictures, drawn as SVG so they stay sharp at any window size: the
// files under assets/UI/Game, the coloured ones from templates filled in with the palette.
// Each is made once per run and shared.
#include <memory>

#include "game/ui/Palette.h"

namespace engine {
class Sprite;
}

namespace emblemix::gameart {

enum class Icon { Pause, Reveal, Remove, Skip, Tip, Video, Home, Restart, Levels, Sound, Music, Close,
                  // The switches while off: the same glyph, struck through.
                  SoundOff, MusicOff, Lock,
                  // The player's statistics: three rising bars.
                  Stats };

std::shared_ptr<engine::Sprite> Background();
// A white rounded card with a soft shadow, for the picture.
std::shared_ptr<engine::Sprite> PictureFrame();
// A round button face with its icon, in the face's colour.
std::shared_ptr<engine::Sprite> RoundButton(Icon icon, palette::Face face);
// A wide rounded button face (9-sliced).
std::shared_ptr<engine::Sprite> PillButton(palette::Pill pill);
// The price tag under a boost button.
std::shared_ptr<engine::Sprite> PriceTag();
// Title ribbons: 0 excellent, 1 great, 2 good.
std::shared_ptr<engine::Sprite> TitleRibbon(int kind);
// Thumbs: filled (`normal`) or outlined (`white`).
std::shared_ptr<engine::Sprite> Thumb(bool up, bool filled);
// The two mascots.
std::shared_ptr<engine::Sprite> Mascot(int which);
// The turning light behind the solved picture.
std::shared_ptr<engine::Sprite> LightRays();
// The time banner's three images: glow, ribbon, stars.
std::shared_ptr<engine::Sprite> BannerPart(int part);
// A small confetti piece for the win burst.
std::shared_ptr<engine::Sprite> Confetti();
// The tutorial's pointing hand, fingertip at the top centre.
std::shared_ptr<engine::Sprite> PointingHand();

// The pictures above by name, for layout tables; `variant` picks among a picture's kinds
// (ribbon kind, mascot, banner part; thumbs: 0 up, 1 down, +2 outlined).
enum class Picture {
    Background,
    PictureFrame,
    PriceTag,
    TitleRibbon,
    Thumb,
    Mascot,
    LightRays,
    BannerPart,
    Confetti,
    PointingHand
};
std::shared_ptr<engine::Sprite> Draw(Picture picture, int variant = 0);

}  // namespace emblemix::gameart
