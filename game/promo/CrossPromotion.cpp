// No cross-promotion yet.
#include "game/promo/CrossPromotion.h"

namespace emblemix::crosspromotion {

void Pull() {}

}  // namespace emblemix::crosspromotion
