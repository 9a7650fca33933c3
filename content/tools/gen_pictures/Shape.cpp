/*
 * Builds pictures' outlines as functions that give a signed distance for a point, each paired with
 * a box around the shape. Basic shapes compute the distance directly. Combinators wrap copies of
 * their operands in a new function, so one query at the outermost shape runs down through the
 * whole chain. Moves, turns and scalings work backwards: they map the queried point into the
 * original shape's space, while the box is carried forwards. Curves, wedges and stars are turned
 * into point lists for the polygon and polyline code.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace genpictures {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Rect Rect::Union(const Rect& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Rect Rect::Intersect(const Rect& o) const {
    // Boxes that don't overlap give an inverted result: x ranges 0..10 and 20..30 become x0 = 20,
    // x1 = 10.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Rect Rect::Expand(float by) const {
    return {x0 - by, y0 - by, x1 + by, y1 + by};
}

namespace {

Rect BoundsOf(const std::vector<Vec2>& points) {
    // Starts inside out so the first point sets all four sides; an empty list returns this
    // inverted box.
    Rect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
    for (const Vec2& p : points) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = Dot(ba, ba);
    // The clamp keeps the nearest point between the ends. A zero-length segment takes h = 0, which
    // avoids dividing by zero and measures to `a`.
    const float h = len2 > 0.0f ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

} // namespace

Shape::Shape(DistanceFn distance, Rect bounds) : m_distance(std::move(distance)), m_bounds(bounds) {}

Shape Shape::operator|(const Shape& o) const {
    // Operands are captured by value, so the result doesn't depend on their lifetime. Where they
    // overlap, min can understate the depth, which matters if the union is later shrunk.
    return Shape([a = *this, b = o](Vec2 p) { return std::min(a.Distance(p), b.Distance(p)); },
                 m_bounds.Union(o.m_bounds));
}

Shape Shape::operator&(const Shape& o) const {
    return Shape([a = *this, b = o](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); },
                 m_bounds.Intersect(o.m_bounds));
}

Shape Shape::operator-(const Shape& o) const {
    // Negating `o` swaps its inside and outside. Cutting can't add area, so the box stays as it
    // is.
    return Shape([a = *this, b = o](Vec2 p) { return std::max(a.Distance(p), -b.Distance(p)); }, m_bounds);
}

Shape Shape::Grow(float by) const {
    // Shrinking keeps the old box, which is larger than needed but still covers the shape.
    return Shape([a = *this, by](Vec2 p) { return a.Distance(p) - by; }, m_bounds.Expand(std::max(by, 0.0f)));
}

Shape Shape::Outline(float width) const {
    const float half = width * 0.5f;
    // With width 6, a point 2 px inside the edge gives |-2| - 3 = -1, so it lies in the band.
    return Shape([a = *this, half](Vec2 p) { return std::abs(a.Distance(p)) - half; }, m_bounds.Expand(half));
}

Shape Shape::Moved(Vec2 by) const {
    const Rect b{m_bounds.x0 + by.x, m_bounds.y0 + by.y, m_bounds.x1 + by.x, m_bounds.y1 + by.y};
    return Shape([a = *this, by](Vec2 p) { return a.Distance(p - by); }, b);
}

Shape Shape::Rotated(float radians, Vec2 pivot) const {
    const std::vector<Vec2> corners = {
        {m_bounds.x0, m_bounds.y0}, {m_bounds.x1, m_bounds.y0}, {m_bounds.x0, m_bounds.y1}, {m_bounds.x1, m_bounds.y1}};
    std::vector<Vec2> turned;
    for (const Vec2& c : corners) {
        turned.push_back(pivot + Rotate(c - pivot, radians));
    }
    // The point is turned back by the opposite angle. The new box encloses the four turned
    // corners, so it can be looser than the shape.
    return Shape([a = *this, radians, pivot](Vec2 p) { return a.Distance(pivot + Rotate(p - pivot, -radians)); },
                 BoundsOf(turned));
}

Shape Shape::Scaled(float factor, Vec2 pivot) const {
    const Vec2 lo = pivot + (Vec2{m_bounds.x0, m_bounds.y0} - pivot) * factor;
    const Vec2 hi = pivot + (Vec2{m_bounds.x1, m_bounds.y1} - pivot) * factor;
    // `factor` must be positive, as it also multiplies the distance's sign. For a circle of radius
    // 10 scaled by 2 about its centre, a point 24 away is sampled at 12, giving 2 * 2 = 4, which
    // is 24 - 20.
    return Shape(
        [a = *this, factor, pivot](Vec2 p) { return a.Distance(pivot + (p - pivot) * (1.0f / factor)) * factor; },
        BoundsOf({lo, hi}));
}

Shape Shape::ScaledY(float factor, float pivotY) const {
    // A negative factor swaps top and bottom: -1 about y = 64 sends -4 to 132 and 124 to 4.
    // BoundsOf puts them back in order below.
    const Rect b{m_bounds.x0, pivotY + (m_bounds.y0 - pivotY) * factor, m_bounds.x1,
                 pivotY + (m_bounds.y1 - pivotY) * factor};
    // A negative factor mirrors as well: the field keeps its sign (inside stays inside), only its scale.
    const float fieldScale = std::min(std::fabs(factor), 1.0f);
    return Shape(
        [a = *this, factor, pivotY, fieldScale](Vec2 p) {
            // At factor 0.5, one pixel in y moves the sampled point by two, so halving the
            // distance restores a one-pixel slope there.
            return a.Distance({p.x, pivotY + (p.y - pivotY) / factor}) * fieldScale;
        },
        BoundsOf({{b.x0, b.y0}, {b.x1, b.y1}}));
}

Shape Shape::MirroredX(float axisX) const {
    // The old right side becomes the new left: 110..150 mirrored about 100 is 50..90.
    const Rect b{2.0f * axisX - m_bounds.x1, m_bounds.y0, 2.0f * axisX - m_bounds.x0, m_bounds.y1};
    return Shape([a = *this, axisX](Vec2 p) { return a.Distance({2.0f * axisX - p.x, p.y}); }, b);
}

Shape Shape::Symmetric(float axisX) const {
    return *this | MirroredX(axisX);
}

Shape Circle(Vec2 centre, float radius) {
    return Shape([centre, radius](Vec2 p) { return Length(p - centre) - radius; },
                 Rect{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    if (std::abs(radii.x - radii.y) < 1e-3f) {
        return Circle(centre, radii.x);
    }
    return Shape(
        [centre, radii](Vec2 p) {
            const Vec2 q = p - centre;
            const float k0 = Length({q.x / radii.x, q.y / radii.y});
            const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
            // At the centre both k0 and k1 are zero and the quotient is undefined, so the distance
            // to the nearest edge is returned directly.
            if (k1 < 1e-6f) {
                return -std::min(radii.x, radii.y);
            }
            // A first-order estimate, exact on the axes: with radii 104 and 6, the point (0, 8)
            // from the centre gives 1.333 * 0.333 / 0.222 = 2.
            return k0 * (k0 - 1.0f) / k1;
        },
        Rect{centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y});
}

Shape Box(Vec2 centre, Vec2 half, float radius) {
    // A radius beyond the shorter half extent is cut to it, which turns the box into a pill.
    radius = std::min({radius, half.x, half.y});
    return Shape(
        [centre, half, radius](Vec2 p) {
            const float qx = std::abs(p.x - centre.x) - half.x + radius;
            const float qy = std::abs(p.y - centre.y) - half.y + radius;
            const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            // `outside` handles points past the inset core, the min term those within it. For half
            // extents 60 x 56 and radius 30, the centre gives 0 - 26 - 30 = -56.
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        Rect{centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y});
}

Shape Polygon(std::vector<Vec2> points) {
    const Rect bounds = BoundsOf(points);
    // Bounds are taken before this move empties `points`. Sharing the list means that copying the
    // shape, as each combinator does, doesn't copy the points.
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return Shape(
        [pts](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            const size_t n = v.size();
            // Needs at least one point. Distances stay squared until the end, so only one root is
            // taken.
            float d = Dot(p - v[0], p - v[0]);
            float sign = 1.0f;
            // `j` starts at the last point, so the closing edge is included without repeating the
            // first point.
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                const Vec2 e = v[j] - v[i];
                const Vec2 w = p - v[i];
                const float len2 = Dot(e, e);
                const float h = len2 > 0.0f ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
                const Vec2 b = w - e * h;
                d = std::min(d, Dot(b, b));
                const bool c0 = p.y >= v[i].y;
                const bool c1 = p.y < v[j].y;
                const bool c2 = e.x * w.y > e.y * w.x;
                // Flips once for each edge crossed by a ray from `p` towards +x; an odd count
                // means inside. The half-open y test counts a vertex shared by two edges only once
                // and ignores horizontal edges.
                if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) {
                    sign = -sign;
                }
            }
            return sign * std::sqrt(d);
        },
        bounds);
}

Shape Polyline(std::vector<Vec2> points, float width) {
    const Rect bounds = BoundsOf(points).Expand(width * 0.5f);
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    const float half = width * 0.5f;
    return Shape(
        [pts, half](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            // Needs at least one point; a single one draws a dot of diameter `width`.
            float d = Length(p - v[0]);
            for (size_t i = 1; i < v.size(); ++i) {
                d = std::min(d, SegmentDistance(p, v[i - 1], v[i]));
            }
            return d - half;
        },
        bounds);
}

Shape Line(Vec2 a, Vec2 b, float width) {
    return Polyline({a, b}, width);
}

std::vector<Vec2> SampleCurve(Vec2 a, Vec2 control, Vec2 b, int segments) {
    std::vector<Vec2> out;
    for (int i = 0; i <= segments; ++i) {
        // `segments` must be at least 1, or this divides zero by zero. The result has segments + 1
        // points.
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(Lerp(Lerp(a, control, t), Lerp(control, b, t), t));
    }
    return out;
}

Shape Curve(Vec2 a, Vec2 control, Vec2 b, float width) {
    return Polyline(SampleCurve(a, control, b, 32), width);
}

Shape CurveFill(Vec2 a, Vec2 control, Vec2 b) {
    // Polygon's closing edge from last point to first forms the chord.
    return Polygon(SampleCurve(a, control, b, 40));
}

Shape Arc(Vec2 centre, float radius, float from, float to, float width) {
    const float mid = 0.5f * (from + to);
    const float half = 0.5f * std::abs(to - from);
    const Vec2 endA = centre + Vec2{std::cos(from), std::sin(from)} * radius;
    const Vec2 endB = centre + Vec2{std::cos(to), std::sin(to)} * radius;
    const float w = width * 0.5f;
    return Shape(
        [centre, radius, mid, half, endA, endB, w](Vec2 p) {
            // Turning the arc's middle onto +x makes the angle test symmetric and keeps it clear
            // of the atan2 jump at PI. For an arc PI ± 0.75, a point at angle -3.0 becomes about
            // 0.14 and passes.
            const Vec2 q = Rotate(p - centre, -mid);
            if (std::abs(std::atan2(q.y, q.x)) <= half) {
                return std::abs(Length(q) - radius) - w;
            }
            // Beyond the span the nearest part is an end point, which gives the round caps.
            return std::min(Length(p - endA), Length(p - endB)) - w;
        },
        Rect{centre.x - radius - w, centre.y - radius - w, centre.x + radius + w, centre.y + radius + w});
}

Shape Wedge(Vec2 centre, float radius, float from, float to) {
    std::vector<Vec2> pts = {centre};
    // About 30 steps per radian, at least 8: a span of 1.5 gives 45 steps, so 46 rim points plus
    // the centre.
    const int steps = std::max(8, static_cast<int>(std::abs(to - from) * 30.0f));
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return Polygon(std::move(pts));
}

Shape Ring(Vec2 centre, float radius, float width) {
    // `radius` is the middle of the band: 112 with width 28 covers 98 to 126.
    return Circle(centre, radius).Outline(width);
}

Shape Star(Vec2 centre, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate outer and inner, PI / points apart, so five points step by 36
        // degrees. Subtracting PI / 2 puts the first tip at the top.
        const float a = rotation - PI * 0.5f + PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(std::move(pts));
}

Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        // Starts at the top like the star; the last vertex stops one step short of the first,
        // since Polygon closes the gap.
        const float a = rotation - PI * 0.5f + 2.0f * PI * static_cast<float>(i) / static_cast<float>(sides);
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return Polygon(std::move(pts));
}

} // namespace genpictures
