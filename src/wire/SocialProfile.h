#pragma once
// A social account as the graph requests answer it: "me" alone, friends in a "data" array.
#include "wire/JsonRecord.h"

#include <string>
#include <vector>

struct SocialProfile {
    std::string id;
    std::string name;

    BRINDLE_JSON_FIELDS(id, name)
};

struct SocialFriendsAnswer {
    std::vector<SocialProfile> data;   // the first page only

    BRINDLE_JSON_FIELDS(data)
};
