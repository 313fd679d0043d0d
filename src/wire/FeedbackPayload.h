#pragma once
// One feedback message: the body of a submission and an element of the history.
#include "wire/JsonRecord.h"

#include <string>

struct FeedbackPayload {
    std::string appid;
    std::string userid;                // the author's server id
    std::string name;
    std::string message;
    std::string location;
    std::string language;
    std::string messagetype;           // "1" the player, "2" an administrator

    BRINDLE_JSON_FIELDS(appid, userid, name, message, location, language, messagetype)
};
