#pragma once
// A shared link, recorded by the stand-in social network; answered with {"id":"<share id>"}.
#include "wire/JsonRecord.h"

#include <string>

struct SocialShareRequest {
    std::string link;
    std::string title;
    std::string description;
    std::string picture;

    BRINDLE_JSON_FIELDS(link, title, description, picture)
};

struct SocialShareAnswer {
    std::string id;

    BRINDLE_JSON_FIELDS(id)
};
