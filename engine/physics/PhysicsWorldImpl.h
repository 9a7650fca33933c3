#pragma once
// Internal state of PhysicsWorld, shared by its three sources: PhysicsWorld.cpp (registry, sync,
// step, write-back), PhysicsContacts.cpp (contact recording, trigger overlaps, dispatch) and
// PhysicsQueries.cpp (ray and box casts). Not for use outside engine/physics.
//
// Box2D objects carry no pointers to components: a fixture's user data is its collider slot + 1, and
// each slot holds a Ref<> plus a serial number that is never reused, so a record made during a step
// resolves to null once its collider is gone or was re-enabled.

#include <memory>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGrid.h"

namespace engine {

// What a fixture was built from; a change rebuilds it.
struct FixtureKey {
    Collider::Kind kind = Collider::Kind::Box;
    b2Vec2 halfExtents{0.0f, 0.0f};  // box
    float radius = 0.0f;             // sphere
    b2Vec2 offset{0.0f, 0.0f};       // shape centre in the body frame
    float angle = 0.0f;              // shape angle in the body frame
    bool sensor = false;
    int32_t bodySlot = -1;  // -1: the collider's own static body

    bool SameAs(const FixtureKey& o) const;
};

struct BodySlot {
    Ref<Rigidbody> rigidbody;
    b2Body* body = nullptr;
    bool alive = false;
    bool kinematic = true;
    bool massDirty = true;
    bool movedThisStep = false;  // MovePosition/MoveRotation: write the pose back even when kinematic
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    // The transform pose as it was after our last sync or write-back; a difference is an outside move.
    glm::vec3 seenPosition{0.0f};
    glm::quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ColliderSlot {
    Ref<Collider> collider;
    uint64_t serial = 0;
    bool alive = false;
    b2Fixture* fixture = nullptr;
    b2Body* staticBody = nullptr;  // own body of a collider without a Rigidbody
    FixtureKey key;
    int32_t layer = 0;
    b2Vec2 staticPosition{0.0f, 0.0f};
    float staticAngle = 0.0f;
};

// A pair of colliders, smaller serial first.
struct ColliderPair {
    uint64_t serialA = 0;
    uint64_t serialB = 0;
    int32_t slotA = -1;
    int32_t slotB = -1;
    friend bool operator<(const ColliderPair& x, const ColliderPair& y) {
        return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
    }
    friend bool operator==(const ColliderPair& x, const ColliderPair& y) {
        return x.serialA == y.serialA && x.serialB == y.serialB;
    }
};

// A solid contact that began during a step.
struct SolidContact {
    ColliderPair pair;  // slotA is Box2D's fixture A
    b2Vec2 points[b2_maxManifoldPoints];
    int32_t pointCount = 0;
    b2Vec2 normal{0.0f, 0.0f};       // from A towards B
    b2Vec2 velocityAtoB{0.0f, 0.0f};  // velocity of A minus velocity of B at the first point
};

// A fixture that a box cast may meet, with a lower bound of the sweep fraction at which it could.
struct CastCandidate {
    float bound;
    b2Fixture* fixture;
};

struct PhysicsWorldImpl : b2ContactListener, b2ContactFilter {
    explicit PhysicsWorldImpl(World& owner);

    World* world;
    b2World b2;
    std::vector<BodySlot> bodies;
    std::vector<ColliderSlot> colliders;
    std::vector<int32_t> freeBodies;
    std::vector<int32_t> freeColliders;
    uint64_t nextSerial = 1;
    bool structureDirty = true;
    std::vector<ColliderPair> triggerPairs;  // sorted; overlaps after the last step
    std::vector<ColliderPair> scratchPairs;
    std::vector<ColliderPair> triggerEnters;
    std::vector<SolidContact> solidContacts;
    PhysicsWorld::Stats stats;
    // Every live fixture's bounds at the poses Box2D holds now; casts and the trigger pass ask it,
    // not Box2D's tree. Rebuilt on first use after a sync or a step.
    ShapeGrid grid;
    std::vector<int32_t> gridEntryOfSlot;  // per collider slot: its grid entry, or -1
    bool gridDirty = true;
    // Box casts' scratch, kept to spare an allocation per cast (casts call no game code).
    std::vector<int32_t> castEntries;
    std::vector<CastCandidate> castCandidates;

    // PhysicsWorld.cpp
    void Sync(bool applyQueued);
    void SyncBody(int32_t index);
    void SyncCollider(int32_t index);
    void BuildFixture(ColliderSlot& slot, const FixtureKey& key, const b2Vec2& staticPosition, float staticAngle);
    void DestroyFixture(ColliderSlot& slot);
    void ApplyQueued(BodySlot& slot, Rigidbody& rb);
    void WriteBack();
    // The live collider of a fixture (null once gone) and its slot index.
    Collider* ColliderOf(const b2Fixture* fixture, int32_t* slotIndex = nullptr) const;
    Collider* Resolve(int32_t slot, uint64_t serial) const;
    ShapeGrid& Grid();

    // PhysicsContacts.cpp
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void FindTriggerEnters();
    void Dispatch();
};

}  // namespace engine
