#pragma once
// The table: a padded leather rail around an oval of felt in one of six colours, a gold
// pinstripe, soft light over the middle, woven grain, and the house rule printed in an arc.
#include "art/Raster.h"
#include "art/TextMask.h"

namespace art {

class FeltPainter {
public:
    static void paint(Raster& r, int feltIndex, const TextMasker& masker);
    // The table as a small card with rounded corners and a gold rim; a locked table is dimmed
    // to grey and carries a padlock.
    static void paintCard(Raster& r, int feltIndex, const TextMasker& masker, bool locked);
};

} // namespace art
