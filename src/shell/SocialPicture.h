#pragma once
// The player's picture from the social network: "<base><id>/picture?type=large", shown whole in
// an Image with opaque white; a failed download leaves the picture as it was.
#include "platform/engine/Routine.h"

#include <string>

namespace engine {
class Image;
}

class SocialPicture {
public:
    static engine::Routine Load(std::string base, std::string facebookID, engine::Image& into);
};
