#pragma once
// The picture of a social account: a symmetric 5 × 5 pattern in a colour drawn from the id, the
// same for the same id everywhere.
#include <string>
#include <string_view>

namespace server {

class AvatarPicture {
public:
    static int SizeFor(std::string_view type);                     // "large" 200, "normal" 100, "small"/"square" 50
    static std::string Png(std::string_view socialId, int size);
};

} // namespace server
