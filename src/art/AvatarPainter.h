#pragma once
// The five built-in player pictures: a bust in a gold-rimmed jewel-coloured medallion, each with
// its own skin, hair and clothing.
#include "art/Raster.h"

namespace art {

class AvatarPainter {
public:
    static void paint(Raster& r, int avatarIndex);
};

} // namespace art
