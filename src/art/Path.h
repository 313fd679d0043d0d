#pragma once
// Closed outlines to fill, flattened to polygons as they are added. Each contour is either solid
// or a hole: solid contours add up (overlapping shapes merge), holes cut out of them.
#include "art/Affine.h"

#include <string>
#include <vector>

namespace art {

enum class Winding { Solid, Hole };

class Path {
public:
    struct Contour {
        std::vector<Point> points;
    };

    // Free-form contours.
    Path& moveTo(float x, float y);
    Path& lineTo(float x, float y);
    Path& quadTo(float cx, float cy, float x, float y);
    Path& cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& close(Winding winding = Winding::Solid);

    // Shapes.
    Path& rect(float x, float y, float w, float h, Winding winding = Winding::Solid);
    Path& roundedRect(float x, float y, float w, float h, float radius, Winding winding = Winding::Solid);
    Path& ellipse(float cx, float cy, float rx, float ry, Winding winding = Winding::Solid);
    Path& circle(float cx, float cy, float r, Winding winding = Winding::Solid) { return ellipse(cx, cy, r, r, winding); }
    Path& ring(float cx, float cy, float outer, float inner);          // a circle with a round hole
    Path& roundedFrame(float x, float y, float w, float h, float radius, float thickness); // a rounded border
    // The band between two radii from angle `from` to `to` (degrees, clockwise from 12 o'clock).
    Path& arcBand(float cx, float cy, float outer, float inner, float from, float to);
    Path& sector(float cx, float cy, float r, float from, float to);  // a pie slice, same angles
    Path& polygon(const std::vector<Point>& points, Winding winding = Winding::Solid);
    Path& star(float cx, float cy, float outer, float inner, int points, float rotationDegrees = 0);
    Path& line(float x0, float y0, float x1, float y1, float width); // a thick segment

    Path& add(const Path& other);                                     // every contour of other
    Path transformed(const Affine& map) const;                        // a copy moved by map

    const std::vector<Contour>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }

private:
    void finish(std::vector<Point> points, Winding winding);

    std::vector<Contour> contours_;
    std::vector<Point> open_;
};

// A point on a circle, angle in degrees clockwise from 12 o'clock.
Point polar(float cx, float cy, float r, float degrees);

} // namespace art
