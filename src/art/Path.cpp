/*
 * Turns lines, curves and ready-made shapes into closed polygons, and stores whether one is solid
 * or a hole purely in the direction its points run. Free-form outlines gather in open_ until
 * close() hands them over, while the shape methods build their points locally; both routes end in
 * finish(), which drops degenerate outlines and fixes the direction. add() and transformed() skip
 * finish() because the contours they copy are already oriented. An outline still in open_ belongs
 * to no contour yet, so contours(), add() and transformed() do not see it until it is closed.
 */
#include "art/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Enough segments that a curve of this size looks round at one pixel of error or less.
int segmentsFor(float radius, float sweepDegrees = 360) {
    // The segment count grows with the square root of the radius: radius 100 gives 80 for a full
    // turn and 20 for a quarter. Small curves are raised to 24 per turn, and the cap of 256 is
    // reached at radius 1024.
    const int full = static_cast<int>(std::ceil(std::sqrt(std::max(radius, 1.0f)) * 8.0f));
    return std::max(4, static_cast<int>(std::ceil(std::clamp(full, 24, 256) * sweepDegrees / 360.0f)));
}

// Shoelace sum over the edges, with the modulo joining the last point to the first. With y
// pointing down, a positive result means clockwise on screen: (0,0), (1,0), (1,1), (0,1) gives +1.
// The sum is kept in double because large products nearly cancel.
float signedArea(const std::vector<Point>& p) {
    double area = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

// Appends n + 1 points, both ends included, so arcs placed one after another join with straight
// edges. Sine drives x and minus cosine drives y, which puts 0 degrees at the top and 90 at the
// right. A `to` below `from` runs the arc backwards.
void arcPoints(std::vector<Point>& out, float cx, float cy, float rx, float ry, float from, float to) {
    const int n = segmentsFor(std::max(rx, ry), std::abs(to - from));
    for (int i = 0; i <= n; ++i) {
        const float deg = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        const float r = deg * Pi / 180.0f;
        out.push_back({cx + rx * std::sin(r), cy - ry * std::cos(r)});
    }
}

} // namespace

Point polar(float cx, float cy, float r, float degrees) {
    const float a = degrees * Pi / 180.0f;
    return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

// Callers may list points in either direction, as the order is corrected here: solid ends up with
// positive area, a hole with negative. Fewer than three points or exactly zero area adds nothing,
// so a rectangle of zero width vanishes silently.
void Path::finish(std::vector<Point> points, Winding winding) {
    if (points.size() < 3) return;
    const float area = signedArea(points);
    if (area == 0) return;
    // Solid contours run one way and holes the other, so coverage adds up or cancels.
    if ((winding == Winding::Solid) != (area > 0)) std::reverse(points.begin(), points.end());
    contours_.push_back({std::move(points)});
}

Path& Path::moveTo(float x, float y) {
    // An outline left open is closed as Solid, the default of close(). A hole therefore has to be
    // closed explicitly before the next moveTo.
    if (!open_.empty()) close();
    open_.push_back({x, y});
    return *this;
}

Path& Path::lineTo(float x, float y) {
    open_.push_back({x, y});
    return *this;
}

Path& Path::quadTo(float cx, float cy, float x, float y) {
    // Copied by value, since the push_back calls below may reallocate open_ and would leave a
    // reference dangling. With no current point the control point serves as the start.
    const Point p0 = open_.empty() ? Point{cx, cy} : open_.back();
    const float len = std::hypot(cx - p0.x, cy - p0.y) + std::hypot(x - cx, y - cy);
    // One step per 3 units of the control polygon's length, so a length of 60 gives 20 steps, held
    // between 4 and 64.
    const int n = std::clamp(static_cast<int>(len / 3), 4, 64);
    // Starts at 1 because the point for t = 0 is already the last one in open_.
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        open_.push_back({u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y});
    }
    return *this;
}

Path& Path::cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    const Point p0 = open_.empty() ? Point{c1x, c1y} : open_.back();
    const float len = std::hypot(c1x - p0.x, c1y - p0.y) + std::hypot(c2x - c1x, c2y - c1y) + std::hypot(x - c2x, y - c2y);
    // Same rule as quadTo with wider limits, as a cubic can bend twice: a length of 150 gives 50
    // steps.
    const int n = std::clamp(static_cast<int>(len / 3), 6, 96);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        open_.push_back({w0 * p0.x + w1 * c1x + w2 * c2x + w3 * x, w0 * p0.y + w1 * c1y + w2 * c2y + w3 * y});
    }
    return *this;
}

Path& Path::close(Winding winding) {
    finish(std::move(open_), winding);
    // Leaves open_ definitely empty after the move, even when finish() dropped the outline; moveTo
    // tests this to decide whether something is still open.
    open_.clear();
    return *this;
}

Path& Path::rect(float x, float y, float w, float h, Winding winding) {
    finish({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, winding);
    return *this;
}

Path& Path::roundedRect(float x, float y, float w, float h, float radius, Winding winding) {
    // A radius above half the shorter side would make the corner arcs overlap, so it is cut there;
    // a 100 by 40 box asked for radius 30 gets 20.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (r <= 0.01f) return rect(x, y, w, h, winding);
    std::vector<Point> p;
    // Corners go clockwise from the top right, and the straight sides appear where one arc's last
    // point meets the next arc's first.
    arcPoints(p, x + w - r, y + r, r, r, 0, 90);
    arcPoints(p, x + w - r, y + h - r, r, r, 90, 180);
    arcPoints(p, x + r, y + h - r, r, r, 180, 270);
    arcPoints(p, x + r, y + r, r, r, 270, 360);
    finish(std::move(p), winding);
    return *this;
}

Path& Path::ellipse(float cx, float cy, float rx, float ry, Winding winding) {
    std::vector<Point> p;
    arcPoints(p, cx, cy, rx, ry, 0, 360);
    // The point at 360 degrees repeats the one at 0, and finish() joins last to first anyway.
    p.pop_back();
    finish(std::move(p), winding);
    return *this;
}

Path& Path::ring(float cx, float cy, float outer, float inner) {
    circle(cx, cy, outer);
    if (inner > 0) circle(cx, cy, inner, Winding::Hole);
    return *this;
}

Path& Path::roundedFrame(float x, float y, float w, float h, float radius, float thickness) {
    roundedRect(x, y, w, h, radius);
    // Without room for an opening the frame stays a solid block: 40 high with thickness 20 gets no
    // hole. Reducing the inner radius by the thickness keeps both corner arcs on the same centre.
    if (thickness * 2 < std::min(w, h))
        roundedRect(x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness, std::max(0.0f, radius - thickness), Winding::Hole);
    return *this;
}

Path& Path::arcBand(float cx, float cy, float outer, float inner, float from, float to) {
    std::vector<Point> p;
    arcPoints(p, cx, cy, outer, outer, from, to);
    if (inner > 0) {
        std::vector<Point> back;
        arcPoints(back, cx, cy, inner, inner, from, to);
        // The inner arc is appended backwards so the outline goes out along one edge and returns
        // along the other without crossing itself.
        p.insert(p.end(), back.rbegin(), back.rend());
    } else {
        p.push_back({cx, cy});
    }
    finish(std::move(p), Winding::Solid);
    return *this;
}

Path& Path::sector(float cx, float cy, float r, float from, float to) { return arcBand(cx, cy, r, 0, from, to); }

Path& Path::polygon(const std::vector<Point>& points, Winding winding) {
    finish(points, winding);
    return *this;
}

Path& Path::star(float cx, float cy, float outer, float inner, int points, float rotationDegrees) {
    std::vector<Point> p;
    // Vertices alternate between the two radii in steps of 180 / points degrees; five points give
    // ten vertices 36 degrees apart. With rotation 0 the first tip points straight up.
    for (int i = 0; i < points * 2; ++i)
        p.push_back(polar(cx, cy, i % 2 == 0 ? outer : inner, rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    finish(std::move(p), Winding::Solid);
    return *this;
}

Path& Path::line(float x0, float y0, float x1, float y1, float width) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    if (len <= 0) return *this;
    // The unit normal scaled to half the width. From (0,0) to (10,0) with width 4 it is (0,2), so
    // the corners lie at y = 2 and y = -2, and the ends are cut square at the given points. The
    // length check above prevents a division by zero.
    const float nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
    finish({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, Winding::Solid);
    return *this;
}

Path& Path::add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path Path::transformed(const Affine& map) const {
    Path out;
    for (const auto& c : contours_) {
        Contour moved;
        moved.points.reserve(c.points.size());
        for (const auto& p : c.points) moved.points.push_back(map.apply(p));
        // A mirroring map turns every contour around; turn them back so holes stay holes.
        if (map.flipsOrientation()) std::reverse(moved.points.begin(), moved.points.end());
        out.contours_.push_back(std::move(moved));
    }
    return out;
}

} // namespace art
