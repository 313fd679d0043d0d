#pragma once
// What an advert is asked for with. The game asks for no targeting at all.
#include <string>
#include <vector>

namespace platform {

struct AdRequest {
    std::vector<std::string> keywords; // empty: no targeting
};

} // namespace platform
