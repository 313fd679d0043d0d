/*
 * Decides whether a name is acceptable and derives a key on which look-alike names coincide. Both
 * paths turn UTF-8 into UTF-16 for ICU and use the calling thread's spoof checker. Refusal answers
 * with the first rule broken, or an empty string when none is; Key answers empty when a conversion
 * or ICU fails. Key does not apply Refusal's rules, so having a key does not mean that a name is
 * allowed.
 */
#include "server/support/NameRules.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>
#include <optional>

namespace server {
namespace {

using Utf16 = std::u16string;

std::optional<Utf16> FromUtf8(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // With no buffer this call only measures, and U_BUFFER_OVERFLOW_ERROR is its normal outcome.
    // The status must be reset before the second call, because ICU functions do nothing when
    // handed a failed one.
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    Utf16 out(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

std::string ToUtf8(const Utf16& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string out(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    return U_FAILURE(status) ? std::string() : out;
}

bool Invisible(UChar32 c) {
    // The plain space is itself a space separator, so it has to pass before the switch; a no-break
    // space is refused there.
    if (c == u' ') return false;
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return true;
    default: break;
    }
    // Some characters show nothing though their category is harmless: the Hangul filler U+3164
    // counts as a letter but is default-ignorable.
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL);
}

struct SpoofCloser {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};
using SpoofChecker = std::unique_ptr<USpoofChecker, SpoofCloser>;

// One checker per thread: ICU's checkers are not to be shared while they are used.
USpoofChecker* Checker() {
    // Made on the thread's first call. A failure is kept as null, so callers must test the
    // pointer.
    thread_local SpoofChecker checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        SpoofChecker made(uspoof_open(&status));
        if (U_FAILURE(status)) return SpoofChecker();
        // One script, or the combinations that are written together (Han with kana, Hangul or
        // Bopomofo, and Latin beside them); digits of one system.
        uspoof_setChecks(made.get(), USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_NUMBERS, &status);
        uspoof_setRestrictionLevel(made.get(), USPOOF_HIGHLY_RESTRICTIVE);
        return U_FAILURE(status) ? SpoofChecker() : std::move(made);
    }();
    return checker.get();
}

Utf16 Folded(const Utf16& text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* fold = unorm2_getNFKCCasefoldInstance(&status);
    if (U_FAILURE(status)) return {};
    // Room for the worst case spares a measuring call: 5 units get 5 * 18 + 16 = 106, and resize
    // cuts the rest.
    const int32_t capacity = static_cast<int32_t>(text.size()) * 18 + 16; // the longest expansion of one unit
    Utf16 out(static_cast<std::size_t>(capacity), u'\0');
    const int32_t length = unorm2_normalize(fold, text.data(), static_cast<int32_t>(text.size()), out.data(), capacity, &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

} // namespace

std::string NameRules::Refusal(std::string_view name) {
    const auto text = FromUtf8(name);
    if (!text) return "a name is UTF-8 text";
    bool lastWasSpace = false;
    for (std::size_t i = 0; i < text->size();) {
        UChar32 c = 0;
        // Advances i itself, by two units for a surrogate pair, so each code point is judged
        // whole.
        U16_NEXT(text->data(), i, text->size(), c);
        if (Invisible(c)) return "a name has no invisible characters";
        if (c == u' ' && lastWasSpace) return "a name has no two spaces in a row";
        lastWasSpace = c == u' ';
    }
    USpoofChecker* checker = Checker();
    if (!checker) return "names cannot be checked now";
    UErrorCode status = U_ZERO_ERROR;
    const int32_t found = uspoof_check(checker, text->data(), static_cast<int32_t>(text->size()), nullptr, &status);
    if (U_FAILURE(status)) return "names cannot be checked now";
    // The result is a bit set and both bits may be on; digits are reported first. With two checks
    // enabled, what remains is the script restriction.
    if (found & USPOOF_MIXED_NUMBERS) return "a name has digits of one kind only";
    if (found != 0) return "a name has letters of one script only";
    return {};
}

// The key is for comparing, not for showing. "b0b" folds to itself, its skeleton is "bOb" since
// zero maps to capital O, and the second folding gives "bob", the same key as for "BOB".
std::string NameRules::Key(std::string_view name) {
    const auto text = FromUtf8(name);
    USpoofChecker* checker = Checker();
    if (!text || !checker) return {};
    // Folded first, so the skeleton of "CAROL" is that of "carol"; folded again, for the
    // capitals a skeleton may hold.
    const Utf16 folded = Folded(*text);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uspoof_getSkeleton(checker, 0, folded.data(), static_cast<int32_t>(folded.size()), nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    Utf16 skeleton(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    uspoof_getSkeleton(checker, 0, folded.data(), static_cast<int32_t>(folded.size()), skeleton.data(), length, &status);
    if (U_FAILURE(status)) return {};
    return ToUtf8(Folded(skeleton));
}

} // namespace server
