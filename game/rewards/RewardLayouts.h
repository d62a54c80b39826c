#pragma once
// The layout tables of the reward panels (see game/ui/Layout.h for how a table reads).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::rewardlayout {

struct Tables {
    // The shop: the balance, the video offer and the line that coins are earned by playing.
    layout::Panel shopPanel;
    // The one-time gift: the free gift alone without a video, or beside the video gift.
    layout::Panel giftPanel;
    // The welcome gift: a reward box over its amount and the claim button.
    layout::Panel coinBox;
    // The picture-mode ticket: pay coins or watch a video, or go and solve levels.
    layout::Panel ticketPanel;
    // The free lucky wheel: a pop-up of its own over a dark cover.
    layout::Table wheel;
};

const Tables& Rewards();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::rewardlayout
