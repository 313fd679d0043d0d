#pragma once
// A class-wide value with the first value it was declared with: `static inline
// state::ClassWide<int> joinedRoomIndex = 0;` reads and writes like the int it holds, and
// ClassWideValue::ResetAll() returns it to 0. A value of class type is that class (string,
// function, array, record), so its members are used as they are; a scalar converts to a reference
// to the value it holds and has its own assignments; an atomic is the atomic. `state::Fresh` makes
// the first value anew at every reset, for a value that is an object of its own (a queue, a
// generator). Where a type is deduced, name the value: copying a holder does not compile
// (`std::string text = LocalPlayer::name;`, `auto* web = CoreWebAPI::instance.get();`), and a
// record is assigned with its type (`playerStats = PlayerStatistics{};`, not `= {}`).
#include "state/ClassWideValue.h"

#include <fmt/format.h>

#include <atomic>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace state {

struct FreshTag {};
inline constexpr FreshTag Fresh{};

template <typename T>
class ClassWide;

template <typename T>
struct IsAtomic : std::false_type {};
template <typename U>
struct IsAtomic<std::atomic<U>> : std::true_type {};

// Numbers, flags, enums and pointers (the `instance` references).
template <typename T>
    requires std::is_scalar_v<T>
class ClassWide<T> final : private ClassWideValue {
public:
    ClassWide() : ClassWide(T{}) {}
    ClassWide(T first) : value_(first), first_(first) {}

    ClassWide& operator=(T value) { value_ = value; return *this; }
    ClassWide& operator=(const ClassWide& other) { value_ = other.value_; return *this; }

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T get() const { return value_; } // where a conversion would be unclear (a template, a format)
    T& field() { return value_; }    // where a pointer to the plain value is needed
    T operator->() const requires std::is_pointer_v<T> { return value_; }

    template <typename U> ClassWide& operator+=(const U& d) requires requires(T& v) { v += d; } { value_ += d; return *this; }
    template <typename U> ClassWide& operator-=(const U& d) requires requires(T& v) { v -= d; } { value_ -= d; return *this; }
    template <typename U> ClassWide& operator*=(const U& d) requires requires(T& v) { v *= d; } { value_ *= d; return *this; }
    template <typename U> ClassWide& operator/=(const U& d) requires requires(T& v) { v /= d; } { value_ /= d; return *this; }
    template <typename U> ClassWide& operator%=(const U& d) requires requires(T& v) { v %= d; } { value_ %= d; return *this; }
    template <typename U> ClassWide& operator|=(const U& d) requires requires(T& v) { v |= d; } { value_ |= d; return *this; }
    template <typename U> ClassWide& operator&=(const U& d) requires requires(T& v) { v &= d; } { value_ &= d; return *this; }
    template <typename U> ClassWide& operator^=(const U& d) requires requires(T& v) { v ^= d; } { value_ ^= d; return *this; }

private:
    void ResetToFirst() override { value_ = first_; }

    T value_;
    T first_;
};

// Atomics (flags a connection's thread sets); the signal-safe operations are the atomic's own.
template <typename U>
class ClassWide<std::atomic<U>> final : public std::atomic<U>, private ClassWideValue {
public:
    ClassWide() : ClassWide(U{}) {}
    ClassWide(U first) : std::atomic<U>(first), first_(first) {}
    using std::atomic<U>::operator=;

private:
    void ResetToFirst() override { this->store(first_); }

    U first_;
};

// Objects: strings, functions, containers, records, owning pointers.
template <typename T>
    requires std::is_class_v<T> && (!IsAtomic<T>::value)
class ClassWide<T> final : public T, private ClassWideValue {
public:
    ClassWide() requires std::default_initializable<T> : T(), first_([] { return T(); }) {}

    template <typename... A>
        requires(sizeof...(A) > 0) && std::constructible_from<T, A...> &&
                (!std::same_as<std::remove_cvref_t<A>, ClassWide> && ...) && (!std::same_as<std::remove_cvref_t<A>, FreshTag> && ...)
    ClassWide(A&&... first) : T(std::forward<A>(first)...), first_(copyOf(static_cast<const T&>(*this))) {}

    template <typename E>
        requires std::constructible_from<T, std::initializer_list<E>>
    ClassWide(std::initializer_list<E> first) : T(first), first_(copyOf(static_cast<const T&>(*this))) {}

    template <std::invocable Make>
    ClassWide(FreshTag, Make make) : T(make()), first_(std::move(make)) {}

    using T::operator=;
    ClassWide& operator=(const ClassWide& other) { T::operator=(static_cast<const T&>(other)); return *this; }

private:
    void ResetToFirst() override { static_cast<T&>(*this) = first_(); }

    static std::function<T()> copyOf(const T& first) {
        static_assert(std::copy_constructible<T>, "a first value that cannot be copied is made anew: ClassWide<T>{state::Fresh, make}");
        return [first] { return first; };
    }

    std::function<T()> first_;
};

} // namespace state

template <typename T>
    requires std::is_scalar_v<T>
struct fmt::formatter<state::ClassWide<T>> : fmt::formatter<T> {
    template <typename Context>
    auto format(const state::ClassWide<T>& value, Context& context) const {
        return fmt::formatter<T>::format(value.get(), context);
    }
};

template <typename T>
    requires std::is_class_v<T> && (!state::IsAtomic<T>::value) && fmt::is_formattable<T>::value
struct fmt::formatter<state::ClassWide<T>> : fmt::formatter<T> {
    template <typename Context>
    auto format(const state::ClassWide<T>& value, Context& context) const {
        return fmt::formatter<T>::format(static_cast<const T&>(value), context);
    }
};
