#include "engine/core/RunState.h"

namespace engine {

RunState::~RunState() {
    // Newest first, as statics of a process end; a value going may still read older ones.
    while (!order_.empty()) {
        std::unique_ptr<Cell> last;
        {
            std::lock_guard lock(mutex_);
            last = std::move(order_.back());
            order_.pop_back();
            cells_.erase(last->key);
        }
        last.reset();
    }
}

}  // namespace engine
