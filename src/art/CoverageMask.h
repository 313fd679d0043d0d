#pragma once
// How much of each pixel a path covers, 0..1, computed exactly from the area of the outline
// inside the pixel (signed-area accumulation), so every edge comes out anti-aliased.
#include "art/Path.h"

#include <vector>

namespace art {

class CoverageMask {
public:
    // The coverage of path within a width x height picture; only its bounding box is kept.
    static CoverageMask of(const Path& path, int width, int height);
    // A softened copy: three box blurs of the given radius, grown by it on every side.
    CoverageMask blurred(int radius, int width, int height) const;

    int x = 0, y = 0, w = 0, h = 0;  // the box inside the picture
    std::vector<float> cover;        // w * h values, row by row

    float at(int px, int py) const { // picture coordinates; 0 outside the box
        if (px < x || py < y || px >= x + w || py >= y + h) return 0;
        return cover[static_cast<std::size_t>(py - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px - x)];
    }
    bool empty() const { return w <= 0 || h <= 0; }
};

} // namespace art
