// Ray and box casts of PhysicsWorld. Both see triggers, filter by the colliders' object layers, and
// skip colliders that the cast already overlaps where it starts (a car's own box when it casts
// sideways). Height is ignored: colliders are prisms standing on the ground plane, and a cast's
// distance is measured along its own (3-D) direction.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using ground::ToB2;

namespace {

// Box2D wants a finite segment; farther than any road.
constexpr float MAX_CAST_DISTANCE = 1.0e5f;

class ClosestRay : public b2RayCastCallback {
public:
    ClosestRay(const PhysicsWorldImpl& physics, LayerMask mask) : m_physics(physics), m_mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* collider = m_physics.ColliderOf(fixture);
        if (collider == nullptr || !m_mask.Contains(collider->gameObject().layer())) {
            return -1.0f;  // ignore and go on
        }
        // Box2D reports in no particular order; clipping the ray to this hit keeps the nearest.
        hit = collider;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;
    }

    Collider* hit = nullptr;
    b2Vec2 hitPoint{0.0f, 0.0f};
    b2Vec2 hitNormal{0.0f, 0.0f};
    float hitFraction = 1.0f;

private:
    const PhysicsWorldImpl& m_physics;
    LayerMask m_mask;
};

RaycastHit MakeHit(Collider& collider, const glm::vec3& origin, const glm::vec3& unitDirection, float distance,
                   const b2Vec2& normal) {
    RaycastHit hit;
    hit.collider = &collider;
    hit.gameObject = &collider.gameObject();
    hit.rigidbody = collider.attachedRigidbody();
    hit.distance = distance;
    hit.point = origin + unitDirection * distance;
    hit.normal = ground::FromB2(normal, 0.0f);
    return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask layerMask) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || layerMask.value == 0) {
        return std::nullopt;
    }
    if (m->structureDirty) {
        m->Sync(false);
    }
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, MAX_CAST_DISTANCE);
    const b2Vec2 ground(unit.x * reach, unit.z * reach);
    if (ground.LengthSquared() < 1e-12f) {
        return std::nullopt;  // straight up or down: nothing on the plane to meet
    }
    ClosestRay callback(*m, layerMask);
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = input.p1 + ground;
    ShapeGrid& shapes = m->Grid();
    bool stopped = false;
    // As Box2D's own ray cast does with its tree: each crossed fixture is tested up to the current
    // reach; the callback clips the reach (a hit), keeps it (-1: ignored) or ends the cast (0).
    shapes.RayCast(input.p1, input.p2, [&](int32_t entry, float reach) {
        const ColliderSlot& slot = m->colliders[static_cast<size_t>(shapes.data(entry))];
        if (stopped || !slot.alive || slot.fixture == nullptr) {
            return stopped ? 0.0f : reach;
        }
        input.maxFraction = reach;
        b2RayCastOutput output;
        if (!slot.fixture->RayCast(&output, input, 0)) {
            return reach;
        }
        const b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
        const float clipped = callback.ReportFixture(slot.fixture, point, output.normal, output.fraction);
        if (clipped == 0.0f) {
            stopped = true;
            return 0.0f;
        }
        return clipped < 0.0f ? reach : std::min(clipped, reach);
    });
    if (callback.hit == nullptr) {
        return std::nullopt;
    }
    return MakeHit(*callback.hit, origin, unit, callback.hitFraction * reach, callback.hitNormal);
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::vec3& direction, const glm::quat& orientation,
                                                float maxDistance, LayerMask layerMask) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || layerMask.value == 0) {
        return std::nullopt;
    }
    if (m->structureDirty) {
        m->Sync(false);
    }
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, MAX_CAST_DISTANCE);
    const b2Vec2 translation(unit.x * reach, unit.z * reach);
    if (translation.LengthSquared() < 1e-12f) {
        return std::nullopt;  // a vertical cast only meets what it starts in, and those are skipped
    }

    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(halfExtents.x), b2_linearSlop), std::max(std::fabs(halfExtents.z), b2_linearSlop));
    const b2Transform start(ToB2(center), b2Rot(ground::YawToB2Angle(ground::YawOf(orientation))));
    b2AABB startBox;
    box.ComputeAABB(&startBox, start, 0);
    b2AABB swept;
    swept.lowerBound = b2Min(startBox.lowerBound, startBox.lowerBound + translation);
    swept.upperBound = b2Max(startBox.upperBound, startBox.upperBound + translation);

    ShapeGrid& shapes = m->Grid();
    std::vector<int32_t>& candidates = m->castEntries;
    candidates.clear();
    shapes.Query(swept, [&](int32_t entry) { candidates.push_back(entry); });

    // Nearest first by a cheap bound: the fraction of the sweep at which the moving box's bounds
    // first reach the candidate's bounds. The exact cast then stops as soon as no bound can win.
    std::vector<CastCandidate>& ordered = m->castCandidates;
    ordered.clear();
    for (int32_t entry : candidates) {
        const ColliderSlot& slot = m->colliders[static_cast<size_t>(shapes.data(entry))];
        b2Fixture* fixture = slot.fixture;
        if (!slot.alive || fixture == nullptr) {
            continue;
        }
        const b2AABB& box = shapes.aabb(entry);
        float enter = 0.0f;
        float leave = 1.0f;
        for (int axis = 0; axis < 2; ++axis) {
            const float lo = axis == 0 ? box.lowerBound.x - startBox.upperBound.x : box.lowerBound.y - startBox.upperBound.y;
            const float hi = axis == 0 ? box.upperBound.x - startBox.lowerBound.x : box.upperBound.y - startBox.lowerBound.y;
            const float d = axis == 0 ? translation.x : translation.y;
            if (std::fabs(d) < 1e-9f) {
                if (lo > 0.0f || hi < 0.0f) {
                    enter = 2.0f;  // never meets on this axis
                }
                continue;
            }
            float t0 = lo / d;
            float t1 = hi / d;
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        if (enter <= leave && enter <= 1.0f) {
            ordered.push_back({enter, fixture});
        }
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const CastCandidate& a, const CastCandidate& b) { return a.bound < b.bound; });

    Collider* best = nullptr;
    float bestLambda = std::numeric_limits<float>::max();
    b2Vec2 bestNormal(0.0f, 0.0f);
    b2Vec2 bestPoint(0.0f, 0.0f);
    for (const CastCandidate& candidate : ordered) {
        if (candidate.bound > bestLambda) {
            break;
        }
        b2Fixture* fixture = candidate.fixture;
        Collider* collider = m->ColliderOf(fixture);
        if (collider == nullptr || !layerMask.Contains(collider->gameObject().layer())) {
            continue;
        }
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        if (candidate.bound == 0.0f && b2TestOverlap(&box, 0, fixture->GetShape(), 0, start, xf)) {
            continue;  // already inside at the start: not a hit
        }
        b2ShapeCastInput input;
        input.proxyA.Set(fixture->GetShape(), 0);
        input.proxyB.Set(&box, 0);
        input.transformA = xf;
        input.transformB = start;
        input.translationB = translation;
        b2ShapeCastOutput output;
        if (b2ShapeCast(&output, &input) && output.lambda <= 1.0f && output.lambda < bestLambda) {
            best = collider;
            bestLambda = output.lambda;
            bestNormal = output.normal;
            bestPoint = output.point;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    RaycastHit hit = MakeHit(*best, center, unit, bestLambda * reach, bestNormal);
    // The touching point on the other collider; its height follows the cast like a ray's.
    hit.point = ground::FromB2(bestPoint, hit.point.y);
    return hit;
}

}  // namespace engine
