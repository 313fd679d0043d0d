#pragma once
// A list of listeners called in the order they were added (a button's onClick, an input
// field's onEndEdit). Invoke walks a copy, so a listener may add or remove listeners.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Called on every Invoke; the id removes it again (for a listener that dies before the event).
    std::size_t AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(std::size_t id) { std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) const {                                                   // call every listener
        auto copy = listeners_;
        for (auto& l : copy)
            if (l.second) l.second(args...);
    }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t lastId_ = 0;
};

} // namespace engine
