#include "game/ui/PanelManager.h"

namespace emblemix {
PanelManager* PanelManager::single = nullptr;
PanelMask* PanelMask::instance = nullptr;
}  // namespace emblemix
