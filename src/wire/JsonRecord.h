#pragma once
// JSON text forms of plain records. A record lists its public fields once:
//
//     struct Gift {
//         std::string giftname;
//         int gifttype = 1;
//         BRINDLE_JSON_FIELDS(giftname, gifttype)
//     };
//
// and gets ToJson(gift) -> {"giftname":"","gifttype":1} (member names are the field names, in
// the order listed, no white space) and FromJsonOverwrite(text, gift), which fills an existing
// record: members absent from the text (or null) keep their values, members the record does not
// list are ignored. Unreadable text or a member of the wrong kind fails the whole read and leaves
// the record exactly as it was.
//
// Field types: bool, any integer type (range-checked), enumerations (as integers), float, double, std::string, other
// records, std::vector and std::map<std::string, ...> of those, and wire::Json (nlohmann's
// ordered_json, taken as it comes, for members of no fixed kind).
#include "wire/JsonReadResult.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Lists a record's JSON members; place it inside the record after its fields.
#define BRINDLE_JSON_FIELDS(...)                                                \
    static constexpr std::string_view jsonFieldList() { return #__VA_ARGS__; } \
    auto jsonFields() { return std::tie(__VA_ARGS__); }                        \
    auto jsonFields() const { return std::tie(__VA_ARGS__); }

namespace wire {

using Json = nlohmann::ordered_json;

// A type that declared its members with BRINDLE_JSON_FIELDS.
template <class T>
concept JsonRecordType = requires(T& record, const T& constRecord) {
    { T::jsonFieldList() } -> std::convertible_to<std::string_view>;
    record.jsonFields();
    constRecord.jsonFields();
};

namespace json_detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Splits the stringified field list "a, b, c" into its names at compile time.
template <std::size_t N>
constexpr std::array<std::string_view, N> splitNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t index = 0;
    std::size_t start = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',') {
            std::size_t first = start, last = i;
            while (first < last && isSpace(list[first])) ++first;
            while (last > first && isSpace(list[last - 1])) --last;
            if (index < N) names[index] = list.substr(first, last - first);
            ++index;
            start = i + 1;
        }
    }
    return names;
}

template <JsonRecordType T>
inline constexpr std::size_t fieldCount = std::tuple_size_v<decltype(std::declval<T&>().jsonFields())>;

template <JsonRecordType T>
inline constexpr auto fieldNames = splitNames<fieldCount<T>>(T::jsonFieldList());

// Writing ------------------------------------------------------------------------------------

template <class T> Json toValue(const T& value);

// The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
inline double shortestFloat(float value) {
    if (!std::isfinite(value)) return value;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

template <class T>
Json toValue(const T& value) {
    if constexpr (JsonRecordType<T>) {
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(fieldCount<T>);
        // The names are distinct: each member goes at the end, without a search for its name.
        std::apply([&](const auto&... fields) {
            std::size_t i = 0;
            (members.emplace_back(std::string(fieldNames<T>[i++]), toValue(fields)), ...);
        }, value.jsonFields());
        return object;
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(shortestFloat(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(toValue(element));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) object[key] = toValue(element);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form; see JsonRecord.h");
    }
}

// Reading ------------------------------------------------------------------------------------
// Each reader writes into `out` only once its value is known to be good; the caller reads into a
// copy of the record, so a failure anywhere leaves the original untouched.

struct ReadError {
    std::string path;     // ".payload[2].giftid", built from the inside out
    std::string expected; // "an integer"
    std::string message() const;
};

template <class T> bool fromValue(const Json& json, T& out, ReadError& error);

inline bool fail(ReadError& error, std::string_view expected) {
    error.expected = expected;
    return false;
}

template <std::integral T>
bool readInteger(const Json& json, T& out, ReadError& error) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (!std::in_range<T>(value)) return fail(error, "an integer in range");
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (!std::in_range<T>(value)) return fail(error, "an integer in range");
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_float()) { // 3.0 is a whole number written by a careless writer
        const double value = json.get<double>();
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (std::trunc(value) != value || value < static_cast<double>(std::numeric_limits<T>::min()) || value >= limit)
            return fail(error, "an integer");
        out = static_cast<T>(value);
        return true;
    }
    return fail(error, "an integer");
}

template <JsonRecordType T>
bool readRecord(const Json& json, T& out, ReadError& error) {
    if (!json.is_object()) return fail(error, "an object");
    const auto& members = json.get_ref<const Json::object_t&>();
    bool ok = true;
    std::apply([&](auto&... fields) {
        std::size_t i = 0;
        std::size_t next = 0; // where the next field's member is looked for first
        auto readField = [&](auto& field) {
            const std::string_view name = fieldNames<T>[i++];
            if (!ok) return;
            // Members mostly come in the order the record lists them (ours always do): the one
            // after the last found is tried first, so a whole read costs one pass, not one a field.
            auto member = members.begin() + static_cast<std::ptrdiff_t>(next);
            if (next >= members.size() || member->first != name)
                member = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; });
            if (member == members.end()) return;
            next = static_cast<std::size_t>(member - members.begin()) + 1;
            if (member->second.is_null()) return;
            if (!fromValue(member->second, field, error)) {
                error.path.insert(0, name);
                error.path.insert(0, 1, '.');
                ok = false;
            }
        };
        (readField(fields), ...);
    }, out.jsonFields());
    return ok;
}

template <class T>
bool fromValue(const Json& json, T& out, ReadError& error) {
    if constexpr (JsonRecordType<T>) {
        return readRecord(json, out, error);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = json;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return fail(error, "true or false");
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return readInteger(json, out, error);
    } else if constexpr (std::is_enum_v<T>) { // any value of the underlying type, as the stored form allows
        std::underlying_type_t<T> raw{};
        if (!readInteger(json, raw, error)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return fail(error, "a number");
        const double value = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::fabs(value) > std::numeric_limits<float>::max()) return fail(error, "a number in range");
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return fail(error, "a text");
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return fail(error, "an array");
        T result;
        result.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type item{};
            if (!fromValue(element, item, error)) {
                error.path.insert(0, "[" + std::to_string(result.size()) + "]");
                return false;
            }
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) return fail(error, "an object");
        T result;
        for (const auto& [key, element] : json.items()) {
            typename T::mapped_type item{};
            if (!fromValue(element, item, error)) {
                error.path.insert(0, key);
                error.path.insert(0, 1, '.');
                return false;
            }
            result.insert_or_assign(key, std::move(item));
        }
        out = std::move(result);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form; see JsonRecord.h");
    }
}

Json parse(std::string_view text, std::string& error); // a discarded value and the reason when unreadable
std::string dump(const Json& json);                     // compact, UTF-8 kept, never throws
inline constexpr std::string_view unreadable = "not readable as JSON";

// Records of scalars only -------------------------------------------------------------------
// Read straight from the parser's events, without the document in between (a session update
// is such a record): the same rules as readRecord over the parsed value. The last of a repeated
// member counts, null keeps the field, unknown members are skipped whatever they hold, and the
// first field in declaration order whose member is of the wrong kind fails the read.

template <class F>
inline constexpr bool scalarField = std::is_same_v<F, bool> || std::is_integral_v<F> || std::is_enum_v<F> ||
                                    std::is_floating_point_v<F> || std::is_same_v<F, std::string>;

template <class Fields> struct AllScalar : std::false_type {};
template <class... F> struct AllScalar<std::tuple<F&...>> : std::bool_constant<(scalarField<F> && ...)> {};

template <class T>
concept FlatRecord = JsonRecordType<T> && AllScalar<decltype(std::declval<T&>().jsonFields())>::value;

template <FlatRecord T>
class FlatReader final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Keep(Json()); }
    bool boolean(bool value) override { return Keep(Json(value)); }
    bool number_integer(number_integer_t value) override { return Keep(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Keep(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Keep(Json(value)); }
    bool string(string_t& value) override { return Keep(Json(std::move(value))); }
    bool binary(binary_t&) override { return false; } // JSON text has none
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return --depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool key(string_t& name) override {
        if (depth_ == 1) member_ = Find(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // Once the whole text parsed: fills `out` field by field, as readRecord does.
    bool Finish(T& out, ReadError& error) {
        if (!object_) return fail(error, "an object");
        bool ok = true;
        std::size_t i = 0;
        std::apply([&](auto&... fields) {
            auto readField = [&](auto& field) {
                const std::size_t at = i++;
                if (!ok || values_[at].is_null()) return;
                if (!fromValue(values_[at], field, error)) {
                    error.path.insert(0, fieldNames<T>[at]);
                    error.path.insert(0, 1, '.');
                    ok = false;
                }
            };
            (readField(fields), ...);
        }, out.jsonFields());
        return ok;
    }

private:
    static constexpr std::size_t count = fieldCount<T>;

    // A member's value of the top object; a container in a field stands in by its kind alone,
    // which is all fromValue needs to refuse it.
    bool Keep(Json value) {
        if (depth_ == 1 && object_ && member_ < count) values_[member_] = std::move(value);
        member_ = count;
        return true;
    }
    bool Open(Json kind) {
        if (depth_ == 0) object_ = kind.is_object();
        else Keep(std::move(kind));
        ++depth_;
        return true;
    }
    // Members mostly come in declaration order: the field after the last found is tried first.
    std::size_t Find(std::string_view name) {
        if (next_ < count && fieldNames<T>[next_] == name) return next_++;
        for (std::size_t i = 0; i < count; ++i)
            if (fieldNames<T>[i] == name) return next_ = i + 1, i;
        return count;
    }

    std::array<Json, count> values_{};
    std::size_t depth_ = 0;
    std::size_t member_ = count;
    std::size_t next_ = 0;
    bool object_ = false;
};

} // namespace json_detail

// The record (or vector, map, ...) as a JSON value, members in declaration order.
template <class T>
Json ToJsonValue(const T& value) { return json_detail::toValue(value); }

// The record as compact JSON text: no white space, members in declaration order.
template <class T>
std::string ToJson(const T& value) { return json_detail::dump(json_detail::toValue(value)); }

// Fills `value` from a parsed JSON value; all or nothing.
template <class T>
JsonReadResult FromJsonValueOverwrite(const Json& json, T& value) {
    json_detail::ReadError error;
    T copy = value;
    if (!json_detail::fromValue(json, copy, error)) return JsonReadResult::Failure(error.message());
    value = std::move(copy);
    return {};
}

// Fills `value` from JSON text; absent members keep their values; all or nothing.
template <class T>
JsonReadResult FromJsonOverwrite(std::string_view text, T& value) {
    if constexpr (json_detail::FlatRecord<T>) {
        json_detail::FlatReader<T> reader;
        if (!Json::sax_parse(text.begin(), text.end(), &reader)) return JsonReadResult::Failure(std::string(json_detail::unreadable));
        json_detail::ReadError error;
        T copy = value;
        if (!reader.Finish(copy, error)) return JsonReadResult::Failure(error.message());
        value = std::move(copy);
        return {};
    } else {
        std::string error;
        const Json json = json_detail::parse(text, error);
        if (json.is_discarded()) return JsonReadResult::Failure(std::move(error));
        return FromJsonValueOverwrite(json, value);
    }
}

// Replaces `value` by a record read from JSON text, absent members at their defaults; all or nothing.
template <class T>
JsonReadResult FromJson(std::string_view text, T& value) {
    T fresh{};
    JsonReadResult result = FromJsonOverwrite(text, fresh);
    if (result) value = std::move(fresh);
    return result;
}

} // namespace wire
