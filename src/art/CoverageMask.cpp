/*
 * Turns an outline into per-pixel coverage and can soften the result. CoverageMask::of finds the
 * outline's box within the picture, shifts each contour into box coordinates and feeds its edges
 * to an Accumulator, which cuts them up by row and stores signed differences in its cells. The
 * cells are summed into the mask only after the last edge, because a partly entered outline leaves
 * its rows unbalanced. Blurring works on a zero-padded copy, alternating row and column passes.
 */
#include "art/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// Accumulates the signed area a line leaves in each cell of a row-major buffer of rows of
// (w + 2) cells; the running sum along a row is then the covered part of each pixel.
class Accumulator {
public:
    // The two spare cells let span() write at x = w, where it touches cells w and w + 1, without
    // running into the next row.
    Accumulator(int w, int h) : w_(w), h_(h), stride_(w + 2), cells_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(h), 0.0f) {}

    // A segment in box coordinates, first split where it leaves the box sideways, the parts
    // outside pressed onto the box's edge (which keeps the winding of the pixels inside).
    void segment(Point p0, Point p1) {
        const float edges[2] = {0.0f, static_cast<float>(w_)};
        Point pts[4] = {p0, {}, {}, p1};
        int n = 1;
        float ts[2];
        int nt = 0;
        for (float e : edges) {
            // The strict test makes no split for an endpoint lying on an edge and rules out a zero
            // divisor. With w = 10, a line from (-5, 0) to (15, 20) gives 0.25 and 0.75, hence the
            // points (0, 5) and (10, 15).
            if ((p0.x - e) * (p1.x - e) < 0) ts[nt++] = (e - p0.x) / (p1.x - p0.x);
        }
        // A line running right to left finds its splits in reverse, and the pieces must follow the
        // direction of travel.
        if (nt == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
        for (int i = 0; i < nt; ++i) pts[n++] = {p0.x + (p1.x - p0.x) * ts[i], p0.y + (p1.y - p0.y) * ts[i]};
        pts[n++] = p1;
        for (int i = 0; i + 1 < n; ++i) {
            Point a = pts[i], b = pts[i + 1];
            // A piece left of the box becomes a vertical line at x = 0 and still counts for its
            // whole row; one on the right lands at x = w, in cells that coverage() does not read.
            a.x = std::clamp(a.x, 0.0f, static_cast<float>(w_));
            b.x = std::clamp(b.x, 0.0f, static_cast<float>(w_));
            line(a, b);
        }
    }

    std::vector<float> coverage() const {
        std::vector<float> out(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
        for (int row = 0; row < h_; ++row) {
            float acc = 0;
            const float* cells = &cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_)];
            float* dst = &out[static_cast<std::size_t>(row) * static_cast<std::size_t>(w_)];
            for (int col = 0; col < w_; ++col) {
                acc += cells[col];
                // The sign only reflects the outline's direction. Overlaps running the same way
                // sum to 2 and are capped at 1, while an inner contour running the other way
                // cancels to 0 and leaves a hole.
                dst[col] = std::min(1.0f, std::abs(acc));
            }
        }
        return out;
    }

private:
    void line(Point p0, Point p1) {
        // A level line has no height to add, and dxdy below would divide by zero.
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        if (p1.y <= 0 || p0.y >= static_cast<float>(h_)) return;
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        // Rows outside the box can be dropped because each row is summed on its own.
        const int rowFirst = std::max(0, static_cast<int>(std::floor(p0.y)));
        const int rowEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
        for (int row = rowFirst; row < rowEnd; ++row) {
            const float top = std::max(static_cast<float>(row), p0.y);
            const float bottom = std::min(static_cast<float>(row + 1), p1.y);
            const float dy = bottom - top;
            if (dy <= 0) continue;
            const float xa = p0.x + (top - p0.y) * dxdy;
            const float xb = p0.x + (bottom - p0.y) * dxdy;
            span(row, xa, xb, dy * dir);
        }
    }

    // Adds the part of a line inside one row, d being its signed height there. In either branch
    // the amounts added total d, so the pixels to the right of the line receive the full d.
    void span(int row, float xa, float xb, float d) {
        float* a = &cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_)];
        const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
        const float x0floor = std::floor(x0);
        const int x0i = static_cast<int>(x0floor);
        const float x1ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1ceil);
        // Within one cell the mean x decides the split: from 2.2 to 2.4 with d = 1, cell 2 gets
        // 0.7 and cell 3 gets 0.3, so the running sum reads 0.7, then 1.
        if (x1i <= x0i + 1) {
            const float xmf = 0.5f * (xa + xb) - x0floor;
            a[x0i] += d - d * xmf;
            a[x0i + 1] += d * xmf;
            return;
        }
        // Over several cells, a0 and am are the triangles at the two ends and s is the gain per
        // full cell between. From 0.5 to 2.5 with d = 1, the cells get 0.0625, 0.4375, 0.4375 and
        // 0.0625.
        const float s = 1.0f / (x1 - x0);
        const float x0f = x0 - x0floor;
        const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
        const float x1f = x1 - x1ceil + 1;
        const float am = 0.5f * s * x1f * x1f;
        a[x0i] += d * a0;
        if (x1i == x0i + 2) {
            a[x0i + 1] += d * (1 - a0 - am);
        } else {
            const float a1 = s * (1.5f - x0f);
            a[x0i + 1] += d * (a1 - a0);
            for (int xi = x0i + 2; xi < x1i - 1; ++xi) a[xi] += d * s;
            const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
            a[x1i - 1] += d * (1 - a2 - am);
        }
        a[x1i] += d * am;
    }

    int w_, h_, stride_;
    std::vector<float> cells_;
};

// Slides a sum over 2r + 1 pixels, so the work per pixel does not grow with r. Pixels past the
// ends count as 0 but still share in the divisor: with r = 1, a row of 0 3 0 becomes 1 1 1.
void boxBlurRows(std::vector<float>& v, int w, int h, int r) {
    std::vector<float> row(static_cast<std::size_t>(w));
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float* line = &v[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        float sum = 0;
        for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < w) ? line[x] : 0;
        for (int x = 0; x < w; ++x) {
            // Held in a separate buffer, since line must keep its old values until they have left
            // the window.
            row[static_cast<std::size_t>(x)] = sum * inv;
            const int out = x - r, in = x + r + 1;
            if (out >= 0) sum -= line[out];
            if (in < w) sum += line[in];
        }
        std::copy(row.begin(), row.end(), line);
    }
}

void boxBlurColumns(std::vector<float>& v, int w, int h, int r) {
    std::vector<float> col(static_cast<std::size_t>(h));
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    auto at = [&](int x, int y) -> float& { return v[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y) sum += (y >= 0 && y < h) ? at(x, y) : 0;
        for (int y = 0; y < h; ++y) {
            col[static_cast<std::size_t>(y)] = sum * inv;
            const int out = y - r, in = y + r + 1;
            if (out >= 0) sum -= at(x, out);
            if (in < h) sum += at(x, in);
        }
        for (int y = 0; y < h; ++y) at(x, y) = col[static_cast<std::size_t>(y)];
    }
}

} // namespace

CoverageMask CoverageMask::of(const Path& path, int width, int height) {
    CoverageMask mask;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& c : path.contours())
        for (const auto& p : c.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    // Without a single point the bounds keep their starting values, and the mask stays empty.
    if (minX > maxX) return mask;
    mask.x = std::clamp(static_cast<int>(std::floor(minX)), 0, width);
    mask.y = std::clamp(static_cast<int>(std::floor(minY)), 0, height);
    // One pixel is added past the rounded-up edge: x from 2.3 to 5.5 gives a box from 2 to 7, if
    // the picture is that wide.
    const int x1 = std::clamp(static_cast<int>(std::ceil(maxX)) + 1, 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(maxY)) + 1, 0, height);
    mask.w = x1 - mask.x;
    mask.h = y1 - mask.y;
    if (mask.empty()) return mask;
    Accumulator acc(mask.w, mask.h);
    const float ox = static_cast<float>(mask.x), oy = static_cast<float>(mask.y);
    for (const auto& c : path.contours()) {
        const auto& p = c.points;
        for (std::size_t i = 0, n = p.size(); i < n; ++i) {
            const Point a{p[i].x - ox, p[i].y - oy};
            // The modulo joins the last point to the first; an open contour would leave its rows
            // unbalanced.
            const Point b{p[(i + 1) % n].x - ox, p[(i + 1) % n].y - oy};
            acc.segment(a, b);
        }
    }
    mask.cover = acc.coverage();
    return mask;
}

CoverageMask CoverageMask::blurred(int radius, int width, int height) const {
    if (radius <= 0 || empty()) return *this;
    CoverageMask out;
    // Each of the three passes spreads coverage by radius, hence the margin of three. A box at x =
    // 10, 20 wide, blurred by 2 in a wide enough picture, runs from 4 to 36.
    out.x = std::max(0, x - radius * 3);
    out.y = std::max(0, y - radius * 3);
    const int x1 = std::min(width, x + w + radius * 3), y1 = std::min(height, y + h + radius * 3);
    out.w = x1 - out.x;
    out.h = y1 - out.y;
    if (out.empty()) return out;
    out.cover.assign(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h), 0.0f);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const int tx = x + px - out.x, ty = y + py - out.y;
            if (tx >= 0 && ty >= 0 && tx < out.w && ty < out.h)
                out.cover[static_cast<std::size_t>(ty) * static_cast<std::size_t>(out.w) + static_cast<std::size_t>(tx)] =
                    cover[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)];
        }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurRows(out.cover, out.w, out.h, radius);
        boxBlurColumns(out.cover, out.w, out.h, radius);
    }
    return out;
}

} // namespace art
