#pragma once
// The colours the scenes and their panels share.
#include "engine/core/Math.h"

namespace emblemix::palette {

// Titles and body text on light cards.
inline constexpr engine::Color Ink = engine::Color::FromBytes(0x3b, 0x2a, 0x6b);
// Secondary text on light cards.
inline constexpr engine::Color SoftInk = engine::Color::FromBytes(0x7a, 0x6a, 0xa8);
// Coin amounts.
inline constexpr engine::Color Gold = engine::Color::FromBytes(0xe3, 0x8b, 0x00);

}  // namespace emblemix::palette
