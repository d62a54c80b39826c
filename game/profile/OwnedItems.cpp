/*
 * Reads an item count, first storing 0 under a missing key so that it exists afterwards.
 */
#include "game/profile/OwnedItems.h"

#include <string>

#include "game/profile/MPrefs.h"

namespace emblemix {

int OwnedItems(std::string_view key) {
    std::string k(key);
    if (!MPrefs::HasKey(k)) MPrefs::SetInt(k, 0);
    return MPrefs::GetInt(k);
}

}  // namespace emblemix
