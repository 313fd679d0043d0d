/*
 * Splits the live stream into messages and frames outgoing ones. Add cuts the bytes in pending_ at
 * each marker and queues decoded pieces in done_, which TakeMessages empties. The unfinished tail
 * waits in pending_ for the next Add.
 */
#include "wire/LiveFrameReader.h"

#include "wire/Utf8Text.h"

#include <algorithm>

namespace wire {

bool LiveFrameReader::Add(std::string_view bytes) {
    const std::size_t before = pending_.size();
    for (const char c : bytes)
        if (c != '\0') pending_.push_back(c);

    // Only the new bytes (and a marker's worth before them) can hold a marker not seen yet.
    std::size_t from = before >= Marker.size() ? before - (Marker.size() - 1) : 0;
    std::size_t start = 0;
    for (std::size_t at; (at = pending_.find(Marker, std::max(from, start))) != std::string::npos;) {
        std::string text = ValidUtf8(std::string_view(pending_).substr(start, at - start));
        if (Utf8Length(text) > ShortPieceLength) done_.push_back(std::move(text));
        start = at + Marker.size();
        from = start;
    }
    // Erasing once, after the loop, keeps start and at valid as offsets; with no marker found,
    // start is 0 and nothing goes.
    pending_.erase(0, start);
    return pending_.size() <= MaxMessageBytes;
}

std::vector<std::string> LiveFrameReader::TakeMessages() {
    std::vector<std::string> taken;
    taken.swap(done_);
    return taken;
}

std::string LiveFrame(std::string_view json) {
    std::string frame;
    frame.reserve(json.size() + LiveFrameReader::Marker.size());
    frame.append(json);
    frame.append(LiveFrameReader::Marker);
    return frame;
}

} // namespace wire
