#pragma once
// Trigger areas in the x-y plane. After the ground-plane physics of every fixed step, the pass tests
// each pair of enabled 2-D shapes of which at least one is a trigger; a pair that overlaps now and did
// not at the previous pass raises OnTriggerEnter2D on every woken ITriggerHandler2D of both objects
// (each hears the other's shape). A pair enters again after it separated or one side was re-enabled.

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    // BoxCollider2D and CircleCollider2D in the component registry.
    static void RegisterTypes();
    // The world's trigger pass (a FixedStep system); installing twice is harmless.
    static Physics2D& Install(World& world);
    static Physics2D* Find(const World* world);

    // Runs one pass now (the fixed step calls it; tests may too).
    void Step();
    size_t colliderCount() const { return m_colliders.size(); }

    // Called by Collider2D when it is enabled and disabled.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

private:
    struct Entry {
        Ref<Collider2D> collider;
        uint64_t serial = 0; // never reused, so a re-enabled shape starts with no overlaps
    };
    std::vector<Entry> m_colliders;
    std::set<std::pair<uint64_t, uint64_t>> m_overlaps;
    uint64_t m_nextSerial = 1;
};

} // namespace engine
