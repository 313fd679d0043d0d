#pragma once
// The text forms of stored values: booleans as "True"/"False" (read in any letter case), whole
// numbers as decimal text, floats in the C locale with the shortest digits that read back exactly.
// Parsers answer nothing for a text that is not of their kind, so the caller can fall back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class StoredText {
public:
    static std::string FormatBool(bool value);                          // "True" or "False"
    static std::optional<bool> ParseBool(std::string_view text);        // "true", "FALSE", " True " ...
    static std::string FormatInt64(std::int64_t value);                 // "50000", "-3"
    static std::optional<std::int64_t> ParseInt64(std::string_view text); // whole text, optional sign, blanks around
    static std::string FormatFloat(float value);                        // "0.23255815"; reads back bit for bit
    static std::optional<float> ParseFloat(std::string_view text);      // C locale; finite values only
};
