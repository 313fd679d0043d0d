#pragma once
// A list of listeners called in the order they were added (a button's onClick, an input
// field's onEndEdit). Invoke walks a copy, so a listener may add or remove listeners.
// AddListener answers a key that RemoveListener takes, so a component that listens to a
// longer-lived one disconnects itself when it is destroyed.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    std::size_t AddListener(Listener listener) {                                        // called on every Invoke
        listeners_.emplace_back(++lastKey_, std::move(listener));
        return lastKey_;
    }
    void RemoveListener(std::size_t key) {                                              // a key AddListener gave
        std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) const {                                                   // call every listener
        auto copy = listeners_;
        for (auto& [key, l] : copy)
            if (l) l(args...);
    }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t lastKey_ = 0;
};

} // namespace engine
