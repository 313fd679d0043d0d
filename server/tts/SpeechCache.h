#pragma once
// Spoken sentences by voice and text: each synthesised once and kept in a bounded cache (the
// dealer says the same few over and over), requests for a sentence being synthesised wait for
// that synthesis, and at most `maxAtOnce` syntheses run together; past that a new sentence is
// refused as busy rather than queued, so speech never holds more workers than there are cores.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

class SpeechCache {
public:
    using Audio = std::shared_ptr<const std::vector<std::uint8_t>>;
    using Synthesize = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& voice, const std::string& text)>;

    static constexpr std::size_t MaxEntries = 64;
    static constexpr std::size_t MaxBytes = 32u * 1024 * 1024;

    SpeechCache(Synthesize synthesize, std::size_t maxAtOnce);

    struct Spoken {
        Audio audio;                   // null: busy, or the synthesis failed
        bool busy = false;             // every synthesis slot was taken
    };
    Spoken Speak(const std::string& voice, const std::string& text);

private:
    struct Flight {
        bool done = false;
        Audio audio;
    };
    struct Entry {
        std::string key;
        Audio audio;
    };
    void Keep(const std::string& key, const Audio& audio); // under the lock

    Synthesize synthesize_;
    std::size_t maxAtOnce_;
    std::mutex mutex_;
    std::condition_variable landed_;
    std::size_t running_ = 0;
    std::list<Entry> recent_;          // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::unordered_map<std::string, std::shared_ptr<Flight>> inFlight_;
    std::size_t bytes_ = 0;
};

} // namespace server
