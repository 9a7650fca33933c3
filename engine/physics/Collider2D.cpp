/*
 * Turns a 2-D collider and its transform into a flat world shape and tests two such shapes for
 * overlap. worldShape() takes a snapshot of the pose, and Overlap() works on snapshots alone,
 * choosing a circle, circle-to-box or box-to-box test by kind. Enabling and disabling add the
 * collider to, and remove it from, the current world's Physics2D, if it has one.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

float TurnAboutZ(const glm::quat& q) {
    // The angle of the rotated x axis in the x-y plane: what a flat scene sees of any rotation.
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

glm::vec2 Rotate(const glm::vec2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Distance from `p` to the nearest point of the box, squared (0 inside).
float BoxDistanceSquared(const Collider2D::WorldShape& box, const glm::vec2& p) {
    // Turning the offset back by the box's angle makes the box axis-aligned around the origin, so
    // a plain clamp finds its nearest point. With half extents (1, 1) and local (3, 0), the
    // nearest point is (1, 0) and the result is 4.
    const glm::vec2 local = Rotate(p - box.center, -box.angle);
    const glm::vec2 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const glm::vec2 d = local - nearest;
    return d.x * d.x + d.y * d.y;
}

// Separating axis test of two turned boxes.
bool BoxesOverlap(const Collider2D::WorldShape& a, const Collider2D::WorldShape& b) {
    // Two convex shapes are apart only if some edge normal separates them; a rectangle's opposite
    // edges share a normal, so two per box are enough.
    const glm::vec2 axes[4] = {Rotate({1, 0}, a.angle), Rotate({0, 1}, a.angle), Rotate({1, 0}, b.angle),
                               Rotate({0, 1}, b.angle)};
    const glm::vec2 d = b.center - a.center;
    for (const glm::vec2& axis : axes) {
        // Half the length of the box's shadow on the axis; the absolute values pick the farthest
        // corner whatever the turn.
        const float ra = a.halfExtents.x * std::fabs(glm::dot(Rotate({1, 0}, a.angle), axis)) +
                         a.halfExtents.y * std::fabs(glm::dot(Rotate({0, 1}, a.angle), axis));
        const float rb = b.halfExtents.x * std::fabs(glm::dot(Rotate({1, 0}, b.angle), axis)) +
                         b.halfExtents.y * std::fabs(glm::dot(Rotate({0, 1}, b.angle), axis));
        // Strictly greater, so touching boxes overlap: unturned boxes of half extent 0.5 with
        // centres 1 apart give 1 > 1, which is false.
        if (std::fabs(glm::dot(d, axis)) > ra + rb) {
            return false;
        }
    }
    return true;
}

} // namespace

Collider2D::WorldShape Collider2D::worldShape() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    WorldShape shape;
    shape.kind = kind();
    const glm::vec3 c = t.TransformPoint(glm::vec3(m_offset, 0.0f));
    shape.center = {c.x, c.y};
    const glm::vec2 half = localHalfExtents();
    if (shape.kind == Kind::Circle) {
        // A circle stays round under uneven scale by taking the larger axis: radius 0.5 at scale
        // (2, -3) becomes 1.5.
        shape.halfExtents = glm::vec2(half.x * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    } else {
        // A mirrored object has negative scale; the absolute value keeps the extents positive, as
        // the clamp in BoxDistanceSquared needs its lower bound below its upper.
        shape.halfExtents = {half.x * std::fabs(scale.x), half.y * std::fabs(scale.y)};
    }
    shape.angle = TurnAboutZ(t.rotation());
    return shape;
}

bool Collider2D::Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        const glm::vec2 d = b.center - a.center;
        const float r = a.halfExtents.x + b.halfExtents.x;
        // Comparing squares avoids a square root, and <= counts touching circles as overlapping.
        return d.x * d.x + d.y * d.y <= r * r;
    }
    if (a.kind == Kind::Circle) {
        return BoxDistanceSquared(b, a.center) <= a.halfExtents.x * a.halfExtents.x;
    }
    if (b.kind == Kind::Circle) {
        return BoxDistanceSquared(a, b.center) <= b.halfExtents.x * b.halfExtents.x;
    }
    return BoxesOverlap(a, b);
}

void Collider2D::OnEnable() {
    if (Physics2D* physics = Physics2D::Find(World::Current())) {
        physics->Add(*this);
    }
}

void Collider2D::OnDisable() {
    if (Physics2D* physics = Physics2D::Find(World::Current())) {
        physics->Remove(*this);
    }
}

} // namespace engine
