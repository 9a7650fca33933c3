#pragma once
// The Box2D bridge of one World: bodies and fixtures mirrored from Rigidbody and Collider
// components, the fixed step, contact dispatch and the casts. Physics::Install creates it; it lives
// as long as its world. Components find it through Find(World::Current()).
//
// One fixed step: sync the bodies from the transforms (new, changed and removed components; static
// and kinematic poses; outside moves of dynamic bodies) → apply queued forces → Box2D step → write
// dynamic bodies back to their transforms → find new trigger overlaps → dispatch OnTriggerEnter and
// OnCollisionEnter. Nothing calls game code while Box2D steps: contacts are only recorded then.

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Fwd.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Rigidbody;
struct PhysicsWorldImpl;  // PhysicsWorldImpl.h

class PhysicsWorld {
public:
    // Per-step counters for tests, benchmarks and the debug overlay.
    struct Stats {
        int32_t bodies = 0;          // Box2D bodies, static ones included
        int32_t colliders = 0;       // live colliders with a fixture
        int32_t triggerPairs = 0;    // trigger overlaps after the last step
        int32_t triggerEnters = 0;   // dispatched in the last step
        int32_t collisionEnters = 0; // dispatched in the last step
        int64_t steps = 0;           // fixed steps run
    };

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The bridge installed in `world`, or null (no physics there, or a null world).
    static PhysicsWorld* Find(const World* world);
    // Creates the bridge of `world` (once; a second call returns the first), takes in the colliders
    // and bodies already enabled, and adds the fixed-step system. The world's systems own it.
    static PhysicsWorld& Install(World& world);

    // Called by the components when enabled / disabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // One fixed step of `dt` seconds (the world's FixedStep system calls it with the fixed step).
    void FixedStep(float dt);
    // Brings Box2D up to date with the transforms now, without stepping. Casts do this by themselves
    // only when components were added or removed since the last sync; otherwise they see the poses
    // of the last fixed step.
    void SyncTransforms();

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      LayerMask layerMask);
    std::optional<RaycastHit> BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::vec3& direction, const glm::quat& orientation, float maxDistance,
                                      LayerMask layerMask);

    const Stats& stats() const;

private:
    std::unique_ptr<PhysicsWorldImpl> m;
};

}  // namespace engine
