#pragma once
// Static utilities of the card rules: shuffling, random picks, splitting texts, copying and
// reading dictionaries, and the four short display forms of chip amounts.
// Every draw takes a RandomSource; the overloads without one use the class-wide `random()`.
// Class-wide state belongs to the game's main thread, as every caller of the rules does.
#include "cards/RandomSource.h"
#include "state/ClassWide.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Custom {

class CSharpExtensions {
public:
    static inline state::ClassWide<int> checkIfSame = 0; // the value GenerateRandom(i, count) must not return

    static RandomSource& random();                                  // the card rules' shared source
    static void SetRandom(std::shared_ptr<RandomSource> source);    // install one; nullptr: a fresh device-seeded one

    // Shuffles in place: for i = 0..n-2 swap element i with element i + r, r uniform in [0, n - i).
    // Given a SeededRandom as such (or anything else with its whole-number Range), the draws
    // are inlined.
    template <std::ranges::random_access_range R, class Source>
        requires requires(Source& s) { { s.Range(0, 1) } -> std::convertible_to<int>; }
    static void Shuffle2(R&& list, Source& source) {
        const auto n = static_cast<int>(std::ranges::size(list));
        auto first = std::ranges::begin(list);
        for (int i = 0; i < n - 1; ++i) {
            const int j = i + source.Range(0, n - i);
            std::ranges::iter_swap(first + i, first + j);
        }
    }
    template <std::ranges::random_access_range R>
    static void Shuffle2(R&& list) { Shuffle2(std::forward<R>(list), random()); }

    // An element chosen uniformly; empty optional for an empty array.
    template <std::ranges::random_access_range R>
    static std::optional<std::ranges::range_value_t<R>> GetRandomSample(const R& array, RandomSource& source) {
        const auto n = static_cast<int>(std::ranges::size(array));
        if (n == 0) return std::nullopt;
        return *(std::ranges::begin(array) + source.Range(0, n));
    }
    template <std::ranges::random_access_range R>
    static std::optional<std::ranges::range_value_t<R>> GetRandomSample(const R& array) { return GetRandomSample(array, random()); }

    // i + r with r uniform in [0, count - i), drawn again while it equals `checkIfSame`
    // (a range holding no other value gives i rather than drawing forever).
    static int GenerateRandom(int i, int count, RandomSource& source);
    static int GenerateRandom(int i, int count);

    // True when some element equals `item`.
    template <std::ranges::input_range R, class T>
    static bool Contains(const R& arr, const T& item) {
        for (const auto& element : arr)
            if (element == item) return true;
        return false;
    }

    // The text split at every ",", each piece a 32-bit decimal integer (blanks around it and a
    // sign allowed). A piece that is not one (an empty text is one empty piece) fails the whole
    // call: empty optional.
    static std::optional<std::vector<int>> toIntArray(std::string_view str);
    // The text split at every ",", every double-quote character removed from each piece.
    static std::vector<std::string> toStrArray(std::string_view str);

    // A new dictionary with the same keys, each mapped to the value's Clone(); values held by
    // shared_ptr get a new shared object holding the clone.
    template <class Dict>
    static Dict DeepCopyDic(const Dict& src) {
        Dict copy;
        for (const auto& [key, value] : src) copy.emplace_hint(copy.end(), key, cloneOf(value));
        return copy;
    }

    // dict[key] when present, else `val`; the dictionary is not changed.
    template <class Dict, class K, class V>
    static typename Dict::mapped_type GetDefault(const Dict& dict, const K& key, const V& val) {
        const auto found = dict.find(key);
        return found != dict.end() ? found->second : typename Dict::mapped_type(val);
    }
    // Stores `val` under `key`, adding the key when absent.
    template <class Dict, class K, class V>
    static void SetDefault(Dict& dict, const K& key, V&& val) {
        dict.insert_or_assign(key, std::forward<V>(val));
    }

    // Display forms of a chip amount: K/M/B/T with up to two decimals, halves away from zero.
    static std::string ToKMB(std::int64_t num);   // K, M, B (no T)
    static std::string ToMBT(std::int64_t num);   // M, B, T; plain below a million
    static std::string ToKMBT(std::int64_t num);  // K, M, B, T
    static std::string ToBT(std::int64_t num);    // B, T; plain below a billion

private:
    // One generator for the whole game (Random installs into it), so a seed replays every draw.
    static std::shared_ptr<RandomSource> defaultSource(); // the standard default seed
    static inline state::ClassWide<std::shared_ptr<RandomSource>> source_{state::Fresh, &defaultSource};

    template <class V>
    static V cloneOf(const V& value) {
        if constexpr (requires { value->Clone(); }) {
            if (!value) return value;
            return std::make_shared<std::remove_cvref_t<decltype(value->Clone())>>(value->Clone());
        } else {
            return value.Clone();
        }
    }
};

} // namespace Custom
