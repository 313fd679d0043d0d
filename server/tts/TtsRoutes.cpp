/*
 * Answers requests for spoken sentences, checking the query first so that the speech program runs
 * only for a text and language that passed. Audio spoken recently comes from a small cache
 * instead. The handler shares ownership of that cache, so it lives as long as the registered
 * route, and a mutex lets concurrent requests use it.
 */
#include "server/tts/TtsRoutes.h"

#include "online/wire/Utf8Text.h"
#include "server/http/JsonAnswer.h"
#include "server/tts/SpeechSynthesizer.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace server {
namespace {

// The last few sentences spoken: the dealer says the same three over and over.
class SpokenCache {
public:
    static constexpr std::size_t Capacity = 32;

    // Returns a shared pointer, so the audio stays alive for the caller even if the entry is
    // dropped meanwhile.
    std::shared_ptr<const std::vector<std::uint8_t>> find(const std::string& key) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first != key) continue;
            // splice relinks the node without copying it, which leaves the least recently used
            // entry at the back, where add removes it.
            entries_.splice(entries_.begin(), entries_, it); // most recent first
            return entries_.front().second;
        }
        return nullptr;
    }
    void add(std::string key, std::shared_ptr<const std::vector<std::uint8_t>> audio) {
        std::lock_guard lock(mutex_);
        // Two requests that missed the same key together both add it; find then meets the newer
        // entry first.
        entries_.emplace_front(std::move(key), std::move(audio));
        if (entries_.size() > Capacity) entries_.pop_back();
    }

private:
    std::mutex mutex_;
    std::list<std::pair<std::string, std::shared_ptr<const std::vector<std::uint8_t>>>> entries_;
};

} // namespace

void TtsRoutes::Register(httplib::Server& http) {
    auto cache = std::make_shared<SpokenCache>();
    http.Get("/translate_tts", [cache](const httplib::Request& request, httplib::Response& response) {
        const std::string text = request.get_param_value("q");
        const std::string tag = request.has_param("tl") ? request.get_param_value("tl") : "en-US";
        if (text.empty()) return SendError(response, 400, "q names no sentence");
        if (text.size() > SpeechSynthesizer::MaxTextBytes)
            return SendError(response, 400, "the sentence is longer than " + std::to_string(SpeechSynthesizer::MaxTextBytes) + " bytes");
        if (wire::ValidUtf8(text) != text) return SendError(response, 400, "the sentence is not UTF-8");
        const auto voice = SpeechSynthesizer::VoiceFor(tag);
        if (!voice) return SendError(response, 400, "no voice for the language \"" + wire::ValidUtf8(tag) + "\"");

        // None of the voice names holds a line break, so different pairs of voice and text cannot
        // share a key.
        const std::string key = *voice + '\n' + text;
        auto audio = cache->find(key);
        if (!audio) {
            // Runs without the cache's lock, so a slow synthesis does not hold up requests for
            // cached sentences.
            auto spoken = SpeechSynthesizer::Speak(*voice, text);
            if (!spoken) return SendError(response, 503, "speech is unavailable on this server");
            audio = std::make_shared<const std::vector<std::uint8_t>>(std::move(*spoken));
            cache->add(key, audio);
        }
        response.set_content(reinterpret_cast<const char*>(audio->data()), audio->size(), "audio/mpeg");
    });
}

} // namespace server
