// No themes yet: the new player's theme is only logged.
#include "game/themes/Themes.h"

#include "engine/core/Log.h"

namespace emblemix::themes {

void SetThemeForNewPlayer(int theme) {
    engine::Log::Infof("theme ", theme, " for the new player");
}

}  // namespace emblemix::themes
