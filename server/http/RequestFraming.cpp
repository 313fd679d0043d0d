/*
 * Measures whether the bytes received so far hold a whole request. Of walks the head line by line,
 * noting the headers that frame the body, then either adds Content-Length to the head's end or has
 * MeasureChunks walk the chunks. Nothing is kept between calls, so a caller passes the buffer from
 * the request's first byte each time it has grown. Both limits are checked against what has
 * arrived as well as what is declared, so an endless head or body is refused without waiting for
 * its end.
 */
#include "server/http/RequestFraming.h"

#include <strings.h>

#include <charconv>
#include <optional>

namespace server {
namespace {

using State = RequestFraming::State;

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Starts from a fresh Measure, so headRead and expectsContinue are false in a refusal even when
// the head was already read.
RequestFraming::Measure Refused(int status) {
    RequestFraming::Measure measure;
    measure.state = State::refused;
    measure.status = status;
    return measure;
}

// The end of the line that starts at `at` (the index just past its '\n'), or nullopt.
std::optional<std::size_t> LineEnd(std::string_view text, std::size_t at) {
    const auto newline = text.find('\n', at);
    if (newline == std::string_view::npos) return std::nullopt;
    return newline + 1;
}

// Chunks from `at` on: the request's end, nullopt while incomplete, or a refusal status. The
// body counts as it arrives, chunk lines, extensions and trailers included: they cost the
// same memory and reading as data.
struct Chunks {
    std::optional<std::size_t> end;
    int refusal = 0;
};

// For "5\r\nhello\r\n0\r\n\r\n" at 0: the size line ends at 3, the data at 8, its line end at 10,
// the zero chunk at 13 and the empty trailer line at 15, which is the end returned.
Chunks MeasureChunks(std::string_view text, std::size_t at, std::size_t maxBody) {
    const std::size_t limit = at + maxBody; // the body may not run past this
    const Chunks overLimit{std::nullopt, 413};
    // Running out of text means "wait for more" only while the body could still end within the
    // limit. Once more bytes than that are here without an end, it is a 413.
    const auto incomplete = [&]() -> Chunks { return text.size() > limit ? overLimit : Chunks{}; };
    for (;;) {
        const auto sizeEnd = LineEnd(text, at);
        if (!sizeEnd) return incomplete();
        if (*sizeEnd > limit) return overLimit;
        std::string_view line = Trimmed(text.substr(at, *sizeEnd - 1 - at));
        line = line.substr(0, line.find(';')); // chunk extensions
        std::size_t size = 0;
        const auto parsed = std::from_chars(line.data(), line.data() + line.size(), size, 16);
        // The whole line must be hex digits: "0x5" stops at the x and is refused, as is a size too
        // large for size_t.
        if (line.empty() || parsed.ec != std::errc() || parsed.ptr != line.data() + line.size()) return {std::nullopt, 400};
        at = *sizeEnd;
        // Compared by subtraction, as at <= limit holds here while at + size could wrap around for
        // a huge declared size. The sums below rely on this check.
        if (size > limit - at) return overLimit;
        if (size == 0) {
            // Trailer lines up to an empty one.
            for (;;) {
                const auto trailerEnd = LineEnd(text, at);
                if (!trailerEnd) return incomplete();
                if (*trailerEnd > limit) return overLimit;
                const bool empty = Trimmed(text.substr(at, *trailerEnd - 1 - at)).empty();
                at = *trailerEnd;
                if (empty) return {at, 0};
            }
        }
        if (text.size() < at + size + 1) return incomplete();
        at += size;
        const auto dataEnd = LineEnd(text, at);
        if (!dataEnd) return incomplete();
        if (*dataEnd > limit) return overLimit;
        // Only a line end may follow the data; anything else means the declared size was wrong.
        if (!Trimmed(text.substr(at, *dataEnd - 1 - at)).empty()) return {std::nullopt, 400};
        at = *dataEnd;
    }
}

} // namespace

RequestFraming::Measure RequestFraming::Of(std::string_view received, std::size_t maxHead, std::size_t maxBody) {
    Measure measure;
    std::size_t at = 0;
    std::optional<std::size_t> contentLength;
    bool chunked = false, sawTransferEncoding = false, firstLine = true;
    for (;;) {
        const auto end = LineEnd(received, at);
        // No line end yet: the head is still incomplete, unless it has already outgrown maxHead.
        if (!end) return received.size() > maxHead ? Refused(431) : measure;
        if (*end > maxHead) return Refused(431);
        const std::string_view line = Trimmed(received.substr(at, *end - 1 - at));
        at = *end;
        // The request line is skipped before the test for an empty line, so an empty first line
        // does not end the head.
        if (firstLine) {
            firstLine = false;
            continue;
        }
        if (line.empty()) break;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue; // the parser refuses it
        const std::string_view name = Trimmed(line.substr(0, colon));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (SameName(name, "Content-Length")) {
            std::size_t length = 0;
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), length);
            if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size()) return Refused(400);
            // Repeated Content-Length headers pass when they agree; two different lengths leave
            // the body's end in doubt.
            if (contentLength && *contentLength != length) return Refused(400);
            contentLength = length;
        } else if (SameName(name, "Transfer-Encoding")) {
            sawTransferEncoding = true;
            // Chunked must be the last coding named, as in "gzip, chunked". With several such
            // headers, the last one decides.
            chunked = value.size() >= 7 && strncasecmp(value.data() + value.size() - 7, "chunked", 7) == 0;
        } else if (SameName(name, "Expect")) {
            measure.expectsContinue = strncasecmp(value.data(), "100-continue", value.size()) == 0 && value.size() == 12;
        }
    }
    measure.headRead = true;
    // Both framings at once, or a coding we do not read, could make a proxy and us disagree
    // about where the next request starts.
    if (sawTransferEncoding && (contentLength || !chunked)) return Refused(400);
    if (chunked) {
        const Chunks chunks = MeasureChunks(received, at, maxBody);
        if (chunks.refusal) return Refused(chunks.refusal);
        if (!chunks.end) return measure;
        measure.state = State::complete;
        measure.length = *chunks.end;
        return measure;
    }
    const std::size_t body = contentLength.value_or(0);
    // Judged on the declared length, before the body arrives. It also bounds body before it is
    // added to at.
    if (body > maxBody) return Refused(413);
    if (received.size() < at + body) return measure;
    measure.state = State::complete;
    measure.length = at + body;
    return measure;
}

} // namespace server
