#pragma once
// A multicast event. Handlers added or removed while it fires take effect next time.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    // A handler that throws is logged and does not stop the others.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& entry : snapshot) {
            try {
                entry.handler(args...);
            } catch (const std::exception& e) {
                Log::Errorf("event handler failed: ", e.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace engine
