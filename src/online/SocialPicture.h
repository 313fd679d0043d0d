#pragma once
// The player's picture: a social-network id's public picture, shown whole in an Image with opaque
// white (without the social login's address for it, or when the download fails, the picture
// stays as it was), or one of the built-in avatars.
#include "platform/engine/Picture.h"
#include "platform/engine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

class SocialPicture {
public:
    static engine::Routine Load(std::string facebookID, engine::Image& into);
    // Avatar `index` of `avatars`, opaque; any other index clears the picture and makes it transparent.
    static void ShowAvatar(engine::Image& into, const std::vector<engine::Sprite>& avatars, int index);
};
