// Shapes as signed distance functions in pixel units (negative inside, y grows downwards).
// A distance of one pixel is one pixel of coverage ramp, which is what gives every edge its
// anti-aliasing; builders and combinators keep the field close to a true distance near the edge.
#pragma once

#include <functional>
#include <vector>

namespace genpictures {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator*(float s, Vec2 a) {
    return {a.x * s, a.y * s};
}
float Dot(Vec2 a, Vec2 b);
float Length(Vec2 a);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
// Turns `v` by `radians` (clockwise on screen, since y points down).
Vec2 Rotate(Vec2 v, float radians);

constexpr float PI = 3.14159265358979f;

// Axis-aligned box; shapes keep one so filling only visits the pixels they can touch.
struct Rect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    Rect Union(const Rect& o) const;
    Rect Intersect(const Rect& o) const;
    Rect Expand(float by) const;
};

class Shape {
public:
    using DistanceFn = std::function<float(Vec2)>;

    Shape(DistanceFn distance, Rect bounds);

    float Distance(Vec2 p) const { return m_distance(p); }
    const Rect& Bounds() const { return m_bounds; }

    Shape operator|(const Shape& o) const; // union
    Shape operator&(const Shape& o) const; // intersection (clip)
    Shape operator-(const Shape& o) const; // cut `o` out of this
    // Grows the outline by `by` pixels (negative shrinks); corners round off as they grow.
    Shape Grow(float by) const;
    // A band `width` pixels wide centred on the outline.
    Shape Outline(float width) const;
    Shape Moved(Vec2 by) const;
    Shape Rotated(float radians, Vec2 pivot) const;
    Shape Scaled(float factor, Vec2 pivot) const;
    // Squashes or stretches along y only (a negative factor also mirrors); the field is rescaled so edges
    // stay about one pixel soft.
    Shape ScaledY(float factor, float pivotY) const;
    // This shape and its mirror image across the vertical line x = `axisX`.
    Shape Symmetric(float axisX) const;
    Shape MirroredX(float axisX) const;

private:
    DistanceFn m_distance;
    Rect m_bounds;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
// Rectangle centred on `centre` with half extents `half` and corner radius `radius`.
Shape Box(Vec2 centre, Vec2 half, float radius = 0.0f);
// Any simple polygon, either winding.
Shape Polygon(std::vector<Vec2> points);
// A stroke with round caps.
Shape Line(Vec2 a, Vec2 b, float width);
Shape Polyline(std::vector<Vec2> points, float width);
// A quadratic Bezier stroke from `a` to `b` bent towards `control`.
Shape Curve(Vec2 a, Vec2 control, Vec2 b, float width);
// The filled region closed by a quadratic Bezier and the chord between its ends (mouths, lids).
Shape CurveFill(Vec2 a, Vec2 control, Vec2 b);
// Part of a circle's outline with round caps, from angle `from` to `to` (radians, clockwise from +x).
Shape Arc(Vec2 centre, float radius, float from, float to, float width);
// A filled pie slice between the same angles.
Shape Wedge(Vec2 centre, float radius, float from, float to);
Shape Ring(Vec2 centre, float radius, float width);
Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0.0f);
Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotation = 0.0f);
// Points along a quadratic Bezier, both ends included.
std::vector<Vec2> SampleCurve(Vec2 a, Vec2 control, Vec2 b, int segments);

} // namespace genpictures
