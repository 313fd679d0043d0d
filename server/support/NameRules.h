#pragma once
// What a social network name may hold, and the key two names are the same by. A name is
// refused when it holds characters that show nothing (zero-width, bidi controls, other format
// characters, spaces other than the plain one) or mixes scripts a reader would not expect
// together; the key folds compatibility forms, case and look-alike characters, so two names
// that read alike give one key.
#include <string>
#include <string_view>

namespace server {

class NameRules {
public:
    // Why the name is refused (ill-formed UTF-8, an invisible character, mixed scripts), or ""
    // when it is fine. Length and the plain control characters are checked by the caller.
    static std::string Refusal(std::string_view name);
    // NFKC with case folding, then the look-alike skeleton, folded again; "" for text that is
    // not UTF-8.
    static std::string Key(std::string_view name);
};

} // namespace server
