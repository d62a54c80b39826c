#pragma once
// Boost items the player owns (profile integers): reveals and decoy removals, bought in the
// shop or given by the one-time bonus, spent by the boost buttons.
#include <string_view>

namespace emblemix {

inline constexpr std::string_view kSearchNumbers = "SearchNumbers";
inline constexpr std::string_view kDeleteNumbers = "DeleteNumbers";

// The owned count under `key`, created as 0 when first read.
int OwnedItems(std::string_view key);

}  // namespace emblemix
