#pragma once
// The words layout tables are written in: `using namespace emblemix::layout::rows;` in a
// layout source file (and nowhere else) lets its rows say `Label`, `Top`, `Ink`, `Hidden`.
#include "game/ui/Layout.h"

namespace emblemix::layout::rows {

using namespace emblemix::layout;
using enum Kind;
using enum Anchor;
using enum palette::Role;
using gameart::Icon;
using gameart::Picture;
using palette::Face;
using palette::Pill;

}  // namespace emblemix::layout::rows
