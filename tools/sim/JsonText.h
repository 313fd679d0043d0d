#pragma once
// The few JSON pieces the hand calculator writes, appended to a buffer without building a
// document first: one line per hand has to keep up with millions of lines.
#include <string>
#include <string_view>

namespace sim {

class JsonText {
public:
    static void appendString(std::string& out, std::string_view text); // quoted and escaped
    static void appendFactor(std::string& out, float factor);          // 3.0, 2.5, -1.0: always with a decimal point
};

} // namespace sim
