#pragma once
// GET /translate_tts?ie=UTF-8&tl=<language>&client=tw-ob&q=<sentence>: the sentence spoken in
// the language, as MPEG audio ("audio/mpeg"). Refuses a missing or long sentence, text that is
// not UTF-8 and languages it does not speak; 503 when the speech program is missing.
#include <httplib.h>

namespace server {

class TtsRoutes {
public:
    static void Register(httplib::Server& http);
};

} // namespace server
