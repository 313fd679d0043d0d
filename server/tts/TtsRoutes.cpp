/*
 * Registers the speech route. A request's text and language are checked first, cheapest refusals
 * before the voice lookup, and only then does the shared cache look up or synthesize the audio.
 */
#include "server/tts/TtsRoutes.h"

#include "wire/ServicePaths.h"
#include "server/http/Metrics.h"
#include "wire/Utf8Text.h"
#include "server/http/JsonAnswer.h"
#include "server/http/RoutePath.h"
#include "server/tts/SpeechCache.h"
#include "server/tts/SpeechSynthesizer.h"

#include <memory>
#include <string>
#include <thread>

namespace server {

void TtsRoutes::Register(httplib::Server& http) {
    // The handler's copy of the pointer keeps the cache alive after Register returns.
    // hardware_concurrency may give 0, which the cache raises to one slot.
    auto cache = std::make_shared<SpeechCache>(&SpeechSynthesizer::Speak, std::thread::hardware_concurrency());
    http.Get(RoutePattern(wire::ServicePaths::speech), [cache](const httplib::Request& request, httplib::Response& response) {
        const std::string text = request.get_param_value("q");
        const std::string tag = request.has_param("tl") ? request.get_param_value("tl") : "en-US";
        if (text.empty()) return SendError(response, 400, "q names no sentence");
        // The limit is in bytes, not characters: 100 two-byte letters just fit in 200.
        if (text.size() > SpeechSynthesizer::MaxTextBytes)
            return SendError(response, 400, "the sentence is longer than " + std::to_string(SpeechSynthesizer::MaxTextBytes) + " bytes");
        // A text that ValidUtf8 returns changed was not valid as sent.
        if (wire::ValidUtf8(text) != text) return SendError(response, 400, "the sentence is not UTF-8");
        const auto voice = SpeechSynthesizer::VoiceFor(tag);
        if (!voice) return SendError(response, 400, "no voice for the language \"" + wire::ValidUtf8(tag) + "\"");

        const auto spoken = cache->Speak(*voice, text);
        // Busy is tested before the missing audio, because a busy answer has null audio too; only
        // this case asks the client to retry.
        if (spoken.busy) {
            Metrics::NoteRefusal("speech_busy");
            response.set_header("Retry-After", "1");
            return SendError(response, 503, "speech is busy; try again in a moment");
        }
        if (!spoken.audio) return SendError(response, 503, "speech is unavailable on this server");
        response.set_content(reinterpret_cast<const char*>(spoken.audio->data()), spoken.audio->size(), "audio/mpeg");
    });
}

} // namespace server
