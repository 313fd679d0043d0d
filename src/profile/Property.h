#pragma once
// A class-wide value whose setter corrects what it is given. It reads and writes like a plain
// field (`LocalPlayer::balance += win;`), so callers never bypass the rule by accident; only the
// record's own loader reaches the raw field.
#include <fmt/format.h>

template <typename T, T (*Rule)(T)>
class Property {
public:
    constexpr Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property& other) { return *this = other.get(); }

    Property& operator=(T value) { value_ = Rule(value); return *this; } // set through the rule
    operator T() const { return value_; }                                 // get
    T get() const { return value_; }                                      // get, where a conversion would be unclear

    Property& operator+=(T delta) { return *this = value_ + delta; }
    Property& operator-=(T delta) { return *this = value_ - delta; }

    T& field() { return value_; } // the raw field: the loader assigns stored values as they are

private:
    T value_{};
};

template <typename T, T (*Rule)(T)>
struct fmt::formatter<Property<T, Rule>> : fmt::formatter<T> {
    template <typename Context>
    auto format(const Property<T, Rule>& property, Context& context) const {
        return fmt::formatter<T>::format(property.get(), context);
    }
};
