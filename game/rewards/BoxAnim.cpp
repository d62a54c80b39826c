#include "game/rewards/BoxAnim.h"

namespace emblemix {
engine::Event<> BoxAnim::onBoxOpened;
engine::Event<> BoxAnim::onAnimEnd;
}  // namespace emblemix
