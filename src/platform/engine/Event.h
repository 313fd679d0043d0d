#pragma once
// A list of listeners called in the order they were added (a button's onClick, an input
// field's onEndEdit). Invoke walks a copy, so a listener may add or remove listeners.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); } // called on every Invoke
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) const {                                                   // call every listener
        auto copy = listeners_;
        for (auto& l : copy)
            if (l) l(args...);
    }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<Listener> listeners_;
};

} // namespace engine
