#pragma once
// A class-wide value whose setter corrects what it is given. It reads and writes like a plain
// field (`LocalPlayer::balance += win;`), so callers never bypass the rule by accident; only the
// record's own loader reaches the raw field. Like every class-wide value it registers itself, and
// a reset gives back its first value as it was, not through the rule.
#include "state/ClassWideValue.h"

#include <fmt/format.h>

#include <limits>
#include <type_traits>

template <typename T, T (*Rule)(T)>
class Property final : private state::ClassWideValue {
public:
    Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property& other) { return *this = other.get(); }

    Property& operator=(T value) { value_ = Rule(value); return *this; } // set through the rule
    operator T() const { return value_; }                                 // get
    T get() const { return value_; }                                      // get, where a conversion would be unclear

    // Whole numbers stop at their limits instead of wrapping: a win on a huge balance keeps it huge.
    Property& operator+=(T delta) { return *this = saturated(value_, delta, false); }
    Property& operator-=(T delta) { return *this = saturated(value_, delta, true); }

    T& field() { return value_; } // the raw field: the loader assigns stored values as they are

private:
    void ResetToFirst() override { value_ = T{}; }

    static T saturated(T value, T delta, bool subtract) {
        if constexpr (std::is_integral_v<T>) {
            T result{};
            const bool overflow = subtract ? __builtin_sub_overflow(value, delta, &result) : __builtin_add_overflow(value, delta, &result);
            if (!overflow) return result;
            return (subtract ? delta < 0 : delta > 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        } else {
            return subtract ? value - delta : value + delta;
        }
    }

    T value_{};
};

template <typename T, T (*Rule)(T)>
struct fmt::formatter<Property<T, Rule>> : fmt::formatter<T> {
    template <typename Context>
    auto format(const Property<T, Rule>& property, Context& context) const {
        return fmt::formatter<T>::format(property.get(), context);
    }
};
