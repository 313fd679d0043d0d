#pragma once
// The live server's framing, read side. Each message is a JSON text followed by the marker
// "<EOF>". Bytes arrive in reads of up to BlockSize; NUL bytes (the padding of a block) are
// dropped; every piece between two markers that decodes to more than seven characters is one
// message. A message is decoded from UTF-8 only once its marker has arrived, so a character whose
// bytes straddle two reads comes through whole; ill-formed bytes become U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

class LiveFrameReader {
public:
    static constexpr std::size_t BlockSize = 2048;            // bytes asked for per read
    static constexpr std::size_t MaxMessageBytes = 1 << 20;   // a message growing past this without a marker is refused
    static constexpr std::size_t ShortPieceLength = 7;        // pieces of this many characters or fewer are not messages
    static constexpr std::string_view Marker = "<EOF>";

    // Adds the bytes of one read. False once the message being collected passed MaxMessageBytes:
    // the stream cannot be trusted any more and the caller ends the connection.
    bool Add(std::string_view bytes);
    std::vector<std::string> TakeMessages();                  // the messages completed so far, oldest first
    std::size_t pendingBytes() const { return pending_.size(); } // bytes of the message not yet complete

private:
    std::string pending_;            // bytes after the last marker, NULs removed
    std::vector<std::string> done_;  // decoded messages not yet taken
};

// One message ready to send: the JSON text followed by the marker.
std::string LiveFrame(std::string_view json);

} // namespace wire
