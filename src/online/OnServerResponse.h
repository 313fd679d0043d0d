#pragma once
// A handler of one live-server message: it receives the message's raw JSON text. Handlers are
// compared by what they call (the same function, or the same method of the same object), so
// subscribing one twice keeps it once.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

class OnServerResponse {
public:
    using Function = void (*)(const std::string& rawJson);

    OnServerResponse(Function function) // implicit, so a plain function can be passed as it is
        : call_(function), kind_(typeid(Function)) {
        std::memcpy(method_.data(), &function, sizeof function);
    }

    template <class T>
    OnServerResponse(T* target, void (T::*method)(const std::string&))
        : call_([target, method](const std::string& raw) { (target->*method)(raw); }),
          target_(target), kind_(typeid(method)) {
        static_assert(sizeof method <= sizeof(Key));
        std::memcpy(method_.data(), &method, sizeof method);
    }

    // Any callable, known by a key of the caller's choosing (usually the object it belongs to).
    static OnServerResponse Keyed(const void* key, std::function<void(const std::string&)> call) {
        return OnServerResponse(key, std::move(call));
    }

    void operator()(const std::string& rawJson) const { call_(rawJson); }
    bool operator==(const OnServerResponse& other) const {
        return target_ == other.target_ && kind_ == other.kind_ && method_ == other.method_;
    }

private:
    struct Keyed_ {};
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    OnServerResponse(const void* key, std::function<void(const std::string&)> call)
        : call_(std::move(call)), target_(key), kind_(typeid(Keyed_)) {}

    std::function<void(const std::string&)> call_;
    const void* target_ = nullptr;
    std::type_index kind_;
    Key method_{};
};
