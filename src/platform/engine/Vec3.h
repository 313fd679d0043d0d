/*
 * A plain value type of three floats: the binary operators work component by component and return
 * a new vector, while the compound ones change the left side and return it for chaining.
 */
#pragma once
// A point or direction in canvas units (x right, y up, z towards the viewer), or a scale.
#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Compares components exactly, without tolerance, so two results reached by different float
    // arithmetic may differ.
    constexpr bool operator==(const Vec3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }                 // length
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }      // per-axis product
    static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }                // straight-line distance
    // From x 2 to x 10, t 0.25 gives 4, and t 3 is clamped to 1 and gives 10.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {                                          // t clamped to 0..1
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
};

// Lets the factor stand on the left; it forwards to the member so both orders give the same
// result.
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

} // namespace engine
