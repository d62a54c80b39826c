/*
 * Passes the pull request to the push manager if there is one, and otherwise does nothing.
 */
#include "game/promo/CrossPromotion.h"

#include "engine/core/Singleton.h"
#include "game/promo/PushManager.h"

namespace emblemix::crosspromotion {

void Pull() {
    if (engine::Optional(PushUtil::PushManager::instance)) PushUtil::PushManager::instance->Pull();
}

}  // namespace emblemix::crosspromotion
