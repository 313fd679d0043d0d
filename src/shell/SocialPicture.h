#pragma once
// A social-network id's public picture, shown whole in an Image with opaque white; without the
// social login's address for it, or when the download fails, the picture stays as it was.
#include "platform/engine/Routine.h"

#include <string>

namespace engine {
class Image;
}

class SocialPicture {
public:
    static engine::Routine Load(std::string facebookID, engine::Image& into);
};
