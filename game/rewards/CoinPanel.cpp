#include "game/rewards/CoinPanel.h"

namespace emblemix {
CoinPanel* CoinPanel::single = nullptr;
}  // namespace emblemix
