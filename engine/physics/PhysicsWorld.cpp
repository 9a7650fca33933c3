/*
 * Mirrors registered rigidbodies and colliders into a Box2D world on the ground plane, steps it
 * and writes the result back to the transforms. Adding and removing only mark slots and set
 * structureDirty; Sync later creates and destroys the Box2D objects, bodies before colliders.
 * FixedStep syncs, steps, writes back, looks for trigger overlaps and then calls the handlers, in
 * that order. Slots are reused, so a collider is remembered as slot plus serial. The grid used by
 * casts and triggers is rebuilt on demand once gridDirty is set.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Check.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/time/Time.h"

namespace engine {

using ground::ToB2;
using ground::YawOf;
using ground::YawToB2Angle;

namespace {

// Box2D cannot build a polygon or circle without area.
constexpr float MIN_EXTENT = b2_linearSlop;
// Offsets of child colliders are computed through world space each step; roundoff below this does
// not rebuild the fixture.
constexpr float KEY_TOLERANCE = 1e-4f;
constexpr float FRICTION = 0.4f;

// Weak, so an entry does not keep the physics of a dead world alive. It stays behind expired until
// the next new install prunes it.
struct Installed {
    uint64_t worldId;
    std::weak_ptr<PhysicsWorld> physics;
};

std::vector<Installed>& Registry() {
    static std::vector<Installed> s_registry;
    return s_registry;
}

bool Near(float a, float b) { return std::fabs(a - b) <= KEY_TOLERANCE; }
bool Near(const b2Vec2& a, const b2Vec2& b) { return Near(a.x, b.x) && Near(a.y, b.y); }

}  // namespace

// Decides whether a fixture can stay. The slot holds the key its fixture was built from, not last
// step's, so slow drift cannot slip through: an offset creeping 0.00004 a step is 0.00012 off at
// the third step and rebuilds.
bool FixtureKey::SameAs(const FixtureKey& o) const {
    return kind == o.kind && sensor == o.sensor && bodySlot == o.bodySlot && Near(halfExtents, o.halfExtents) &&
           Near(radius, o.radius) && Near(offset, o.offset) && Near(angle, o.angle);
}

// ---------------------------------------------------------------------------------------------
// Registry and installation

PhysicsWorldImpl::PhysicsWorldImpl(World& owner) : world(&owner), b2(b2Vec2(0.0f, 0.0f)) {
    // Box2D keeps these as raw pointers, so this object must not move while b2 exists;
    // PhysicsWorld holds it through a unique_ptr.
    b2.SetContactListener(this);
    b2.SetContactFilter(this);
}

PhysicsWorld::PhysicsWorld(World& world) : m(std::make_unique<PhysicsWorldImpl>(world)) {}
// Defaulted here because unique_ptr needs the complete PhysicsWorldImpl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Null for a null world, for one without physics and for one whose physics has already been
// destroyed.
PhysicsWorld* PhysicsWorld::Find(const World* world) {
    if (world == nullptr) {
        return nullptr;
    }
    for (const Installed& entry : Registry()) {
        if (entry.worldId == world->id()) {
            return entry.physics.lock().get();
        }
    }
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Install(World& world) {
    if (PhysicsWorld* existing = Find(&world)) {
        return *existing;
    }
    auto& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [](const Installed& e) { return e.physics.expired(); }),
                   registry.end());
    auto physics = std::make_shared<PhysicsWorld>(world);
    registry.push_back({world.id(), physics});
    // Components enabled before the install register now.
    world.ForEachObject(false, [&](GameObject& object) {
        for (Rigidbody* body : object.GetComponents<Rigidbody>()) {
            if (body->hasAwoken() && body->isActiveAndEnabled()) {
                physics->AddBody(*body);
            }
        }
        for (Collider* collider : object.GetComponents<Collider>()) {
            if (collider->hasAwoken() && collider->isActiveAndEnabled()) {
                physics->AddCollider(*collider);
            }
        }
        return true;
    });
    // The system owns the bridge, so it dies with the world after the world's objects.
    world.AddSystem(FramePhase::FixedStep, [physics] { physics->FixedStep(Time::fixedDeltaTime()); });
    return *physics;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // A slot of 0 or more means registered, so adding twice changes nothing.
    if (collider.m_slot >= 0) {
        return;
    }
    int32_t index;
    if (!m->freeColliders.empty()) {
        index = m->freeColliders.back();
        m->freeColliders.pop_back();
    } else {
        index = static_cast<int32_t>(m->colliders.size());
        m->colliders.emplace_back();
    }
    ColliderSlot& slot = m->colliders[static_cast<size_t>(index)];
    // A recycled slot still carries the key of its last fixture, so it is reset before use. The
    // fresh serial below makes pairs recorded for the previous owner fail in Resolve.
    slot = ColliderSlot{};
    slot.collider = &collider;
    slot.serial = m->nextSerial++;
    slot.alive = true;
    collider.m_slot = index;
    m->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.m_slot < 0) {
        return;
    }
    // The fixture goes at the next sync; until then queries and dispatch see the slot as dead.
    ColliderSlot& slot = m->colliders[static_cast<size_t>(collider.m_slot)];
    // The slot is not put on the free list yet. If AddCollider reused it now, the reset there
    // would lose the pointer to a fixture that Box2D still holds.
    slot.alive = false;
    slot.collider = nullptr;
    collider.m_slot = -1;
    m->structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.m_slot >= 0) {
        return;
    }
    int32_t index;
    if (!m->freeBodies.empty()) {
        index = m->freeBodies.back();
        m->freeBodies.pop_back();
    } else {
        index = static_cast<int32_t>(m->bodies.size());
        m->bodies.emplace_back();
    }
    BodySlot& slot = m->bodies[static_cast<size_t>(index)];
    slot = BodySlot{};
    slot.rigidbody = &body;
    slot.alive = true;
    body.m_slot = index;
    m->structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.m_slot < 0) {
        return;
    }
    BodySlot& slot = m->bodies[static_cast<size_t>(body.m_slot)];
    slot.alive = false;
    slot.rigidbody = nullptr;
    body.m_slot = -1;
    // Once removed, the body gets no more write-backs, so without this the component would go on
    // reporting its last speed.
    body.m_velocity = glm::vec3(0.0f);
    body.m_angularVelocity = glm::vec3(0.0f);
    m->structureDirty = true;
}

const PhysicsWorld::Stats& PhysicsWorld::stats() const { return m->stats; }

// Leaves queued moves, velocity writes and forces in place for the next fixed step.
void PhysicsWorld::SyncTransforms() { m->Sync(false); }

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
    // Returns before the sync, so whatever is queued on the bodies waits for a step that does
    // advance time.
    if (dt <= 0.0f) {
        return;
    }
    m->Sync(true);
    // BeginContact fills this list during the step below, so it has to start empty.
    m->solidContacts.clear();
    // 8 velocity and 3 position iterations.
    m->b2.Step(dt, 8, 3);
    // The bodies have moved, so FindTriggerEnters must not reuse bounds from before the step.
    m->gridDirty = true;
    m->WriteBack();
    m->FindTriggerEnters();
    ++m->stats.steps;
    // Last, so that handlers see transforms, velocities and stats that already belong to this
    // step.
    m->Dispatch();
}

// Turns a remembered slot and serial back into a collider, or null if it has gone. If slot 4 was
// recorded with serial 10 and now holds serial 15, the lookup fails instead of returning the new
// owner.
Collider* PhysicsWorldImpl::Resolve(int32_t slot, uint64_t serial) const {
    if (slot < 0 || static_cast<size_t>(slot) >= colliders.size()) {
        return nullptr;
    }
    const ColliderSlot& s = colliders[static_cast<size_t>(slot)];
    return s.alive && s.serial == serial ? s.collider.Get() : nullptr;
}

ShapeGrid& PhysicsWorldImpl::Grid() {
    // Rebuilt whole, from the poses of the Box2D bodies: a transform changed since the last sync
    // does not show here until the next one.
    if (!gridDirty) {
        return grid;
    }
    grid.Clear();
    gridEntryOfSlot.assign(colliders.size(), -1);
    for (size_t i = 0; i < colliders.size(); ++i) {
        const ColliderSlot& slot = colliders[i];
        if (!slot.alive || slot.fixture == nullptr) {
            continue;
        }
        // Box2D keeps no bounds for the fixtures of disabled bodies (trigger-only ones, see Sync).
        b2AABB aabb;
        slot.fixture->GetShape()->ComputeAABB(&aabb, slot.fixture->GetBody()->GetTransform(), 0);
        // Entries are numbered without gaps while dead slots are skipped, so the two indexes
        // differ. This maps slot to entry, with -1 for none; the entry's data leads back to the
        // slot.
        gridEntryOfSlot[i] = grid.size();
        grid.Add(aabb, static_cast<int32_t>(i));
    }
    grid.Build();
    gridDirty = false;
    return grid;
}

Collider* PhysicsWorldImpl::ColliderOf(const b2Fixture* fixture, int32_t* slotIndex) const {
    // Box2D 2.4 has no const accessor for user data.
    const uintptr_t data = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    // Values run from 1 to the slot count: with five slots, 5 means slot 4 and 6 is out of range.
    if (data == 0 || data > colliders.size()) {
        return nullptr;
    }
    const int32_t index = static_cast<int32_t>(data - 1);
    const ColliderSlot& s = colliders[static_cast<size_t>(index)];
    // The slot must still point at this very fixture; otherwise it was rebuilt or passed on since.
    if (!s.alive || s.fixture != fixture) {
        return nullptr;
    }
    if (slotIndex != nullptr) {
        *slotIndex = index;
    }
    return s.collider.Get();
}

// ---------------------------------------------------------------------------------------------
// Sync: components → Box2D

void PhysicsWorldImpl::Sync(bool applyQueued) {
    // Bodies that went away take their fixtures with them.
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodySlot& slot = bodies[i];
        if (slot.alive && slot.rigidbody.Get() == nullptr) {
            slot.alive = false;  // destroyed without OnDisable
        }
        if (!slot.alive && slot.body != nullptr) {
            // DestroyBody frees the body's fixtures, so collider slots that point at them are
            // cleared first. Otherwise DestroyFixture would later use a dangling pointer.
            for (ColliderSlot& c : colliders) {
                if (c.fixture != nullptr && c.key.bodySlot == static_cast<int32_t>(i)) {
                    c.fixture = nullptr;
                    c.key.bodySlot = -2;  // forces a rebuild
                }
            }
            b2.DestroyBody(slot.body);
            slot.body = nullptr;
            freeBodies.push_back(static_cast<int32_t>(i));
        }
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot& slot = colliders[i];
        if (slot.alive && slot.collider.Get() == nullptr) {
            slot.alive = false;
        }
        // Serial 0 marks a slot that is already on the free list, so later syncs do not add it
        // twice.
        if (!slot.alive && slot.serial != 0) {
            DestroyFixture(slot);
            slot.serial = 0;
            freeColliders.push_back(static_cast<int32_t>(i));
        }
    }
    // Bodies come before colliders, because SyncCollider attaches fixtures to them and measures
    // child colliders against their updated pose.
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].alive) {
            SyncBody(static_cast<int32_t>(i));
        }
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (colliders[i].alive) {
            SyncCollider(static_cast<int32_t>(i));
        }
    }
    // Needs the finished fixtures: both the mass and the question whether a body is solid depend
    // on them.
    for (BodySlot& slot : bodies) {
        if (!slot.alive || slot.body == nullptr) {
            continue;
        }
        Rigidbody& rb = *slot.rigidbody.Get();
        if (slot.body->GetType() == b2_dynamicBody && (slot.massDirty || slot.mass != rb.m_mass)) {
            // Box2D derives mass from density; the authored mass wins, the inertia scales with it.
            b2MassData md;
            slot.body->ResetMassData();
            slot.body->GetMassData(&md);
            const float mass = std::max(rb.m_mass, 1e-4f);
            if (md.mass > 0.0f) {
                // A fixture area of 8 at density 1 gives mass 8; with an authored mass of 1200 the
                // inertia is multiplied by 150.
                md.I *= mass / md.mass;
            }
            md.mass = mass;
            slot.body->SetMassData(&md);
            // Keeps the authored value, not the clamped one. Otherwise a mass of 0 would differ
            // from the stored 0.0001 and be set again at every sync.
            slot.mass = rb.m_mass;
            slot.massDirty = false;
        }
        bool solid = false;
        for (const b2Fixture* f = slot.body->GetFixtureList(); f != nullptr && !solid; f = f->GetNext()) {
            solid = !f->IsSensor();
        }
        // Box2D makes no contact with a sensor (ShouldCollide), so a body that is not simulated and
        // has nothing solid means nothing to it: disabled, it leaves Box2D's tree, where every
        // teleport of a moving car would take it out and put it back each step. Our casts and
        // trigger pass find it through the grid.
        slot.body->SetEnabled(solid || slot.body->GetType() == b2_dynamicBody);
        if (slot.body->GetType() == b2_kinematicBody) {
            // Box2D only needs a kinematic body awake for solid contacts: it is moved by teleporting,
            // and a sleeping one would miss them. Trigger-only bodies (every car while it drives)
            // sleep, which spares Box2D an island per car and step; their overlaps are found here.
            slot.body->SetSleepingAllowed(!solid);
            slot.body->SetAwake(solid);
        }
        // After the mass is set, because the acceleration and velocity-change modes multiply by
        // mass and inertia.
        if (applyQueued) {
            ApplyQueued(slot, rb);
        }
    }
    structureDirty = false;
    gridDirty = true;
    stats.bodies = b2.GetBodyCount();
    stats.colliders = 0;
    for (const ColliderSlot& slot : colliders) {
        stats.colliders += slot.alive && slot.fixture != nullptr ? 1 : 0;
    }
}

void PhysicsWorldImpl::SyncBody(int32_t index) {
    BodySlot& slot = bodies[static_cast<size_t>(index)];
    Rigidbody& rb = *slot.rigidbody.Get();
    Transform& t = rb.transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const b2Vec2 p = ToB2(position);
    const float angle = YawToB2Angle(YawOf(rotation));
    if (slot.body == nullptr) {
        b2BodyDef def;
        def.type = rb.m_isKinematic ? b2_kinematicBody : b2_dynamicBody;
        def.position = p;
        def.angle = angle;
        // A kinematic body joins Box2D's tree only once it has something solid (see Sync): leaving
        // it out from the start spares Box2D putting its fixtures in only to take them out again.
        def.enabled = !rb.m_isKinematic;
        slot.body = b2.CreateBody(&def);
        slot.kinematic = rb.m_isKinematic;
        // Box2D works out its own mass from the fixtures, so the authored one has to be applied in
        // Sync.
        slot.massDirty = true;
    } else if (slot.kinematic != rb.m_isKinematic) {
        slot.body->SetType(rb.m_isKinematic ? b2_kinematicBody : b2_dynamicBody);
        // While the body was kinematic, Sync may have put it to sleep or forbidden sleep. Both are
        // undone here so that it starts its dynamic life awake; for a body turning kinematic, Sync
        // decides again.
        slot.body->SetSleepingAllowed(true);
        slot.body->SetAwake(true);
        slot.kinematic = rb.m_isKinematic;
        slot.massDirty = true;
        // Box2D moves kinematic bodies by their velocity, so speed left over from the dynamic
        // phase would carry it away from its transform.
        if (rb.m_isKinematic) {
            slot.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            slot.body->SetAngularVelocity(0.0f);
        }
    }
    if (slot.drag != rb.m_drag) {
        slot.body->SetLinearDamping(std::max(0.0f, rb.m_drag));
        // The authored value is stored while Box2D gets the clamped one, so a negative drag is not
        // applied anew at each sync.
        slot.drag = rb.m_drag;
    }
    if (slot.angularDrag != rb.m_angularDrag) {
        slot.body->SetAngularDamping(std::max(0.0f, rb.m_angularDrag));
        slot.angularDrag = rb.m_angularDrag;
    }
    // Kinematic bodies follow their transform; a dynamic body is teleported only when something else
    // moved its transform since we last wrote it.
    const bool moved = position != slot.seenPosition || rotation != slot.seenRotation;
    if (moved) {
        const b2Transform& xf = slot.body->GetTransform();
        // Height plays no part on the plane: a kinematic object raised from y 0 to 2 counts as
        // moved, yet p and angle stay equal and the teleport is skipped.
        if (xf.p.x != p.x || xf.p.y != p.y || slot.body->GetAngle() != angle) {
            slot.body->SetTransform(p, angle);
            if (!slot.kinematic) {
                slot.body->SetAwake(true);
            }
        }
    }
    slot.seenPosition = position;
    slot.seenRotation = rotation;
}

void PhysicsWorldImpl::SyncCollider(int32_t index) {
    ColliderSlot& slot = colliders[static_cast<size_t>(index)];
    Collider& c = *slot.collider.Get();
    Transform& t = c.transform();
    // The layer is not part of the key: contact and trigger filtering read it from the slot, so a
    // new layer rebuilds nothing.
    slot.layer = c.gameObject().layer();

    Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
    int32_t bodySlot = -1;
    // A parent Rigidbody that is not registered or has no Box2D body counts as none, and the
    // collider then gets a static body of its own.
    if (rb != nullptr && rb->m_slot >= 0 && bodies[static_cast<size_t>(rb->m_slot)].body != nullptr) {
        bodySlot = rb->m_slot;
    }

    const glm::vec3 scale = t.lossyScale();
    const glm::vec3 size = c.localSize();
    FixtureKey key;
    key.kind = c.kind();
    key.sensor = c.m_isTrigger;
    key.bodySlot = bodySlot;
    if (key.kind == Collider::Kind::Box) {
        // Scale may be negative on a mirrored object: size 2 at scale -3 gives a half extent of 3.
        // The minimum keeps a flat box buildable.
        key.halfExtents = b2Vec2(std::max(std::fabs(size.x * scale.x) * 0.5f, MIN_EXTENT),
                                 std::max(std::fabs(size.z * scale.z) * 0.5f, MIN_EXTENT));
    } else {
        // A circle stays round under uneven scale by taking the larger factor: size 1 at scale 2
        // in x and 3 in z gives radius 1.5.
        key.radius = std::max(std::fabs(size.x) * 0.5f * std::max(std::fabs(scale.x), std::fabs(scale.z)), MIN_EXTENT);
    }

    b2Vec2 staticPosition(0.0f, 0.0f);
    float staticAngle = 0.0f;
    const bool sameObject = rb != nullptr && &rb->gameObject() == &c.gameObject();
    if (bodySlot < 0 || sameObject) {
        // In the object's own frame: exact, so a moving object never rebuilds its fixture.
        key.offset = b2Vec2(c.m_center.x * scale.x, c.m_center.z * scale.z);
        key.angle = 0.0f;
        // The pose of a bodiless collider stays out of the key, so moving it shifts its static
        // body instead of rebuilding the fixture.
        if (bodySlot < 0) {
            staticPosition = ToB2(t.position());
            staticAngle = YawToB2Angle(YawOf(t.rotation()));
        }
    } else {
        // A child collider: its pose relative to the body's object.
        const b2Body* body = bodies[static_cast<size_t>(bodySlot)].body;
        // The centre goes to world space and then back into the body's frame. With the body at
        // (10, 0) turned by 90 degrees and the centre at (10, 2), the difference (0, 2) becomes
        // the offset (2, 0).
        const b2Vec2 worldCentre = ToB2(t.TransformPoint(c.m_center));
        key.offset = b2MulT(b2Rot(body->GetAngle()), worldCentre - body->GetPosition());
        // Box2D angles keep growing as a body spins. Without wrapping, an unchanged relative pose
        // could differ from the stored key by a whole turn and force a rebuild.
        key.angle = ground::WrapPi(YawToB2Angle(YawOf(t.rotation())) - body->GetAngle());
    }

    if (slot.fixture == nullptr || !slot.key.SameAs(key)) {
        BuildFixture(slot, key, staticPosition, staticAngle);
        // Index plus one, so that slot 0 is not mistaken for a fixture without user data.
        // ColliderOf subtracts it again.
        slot.fixture->GetUserData().pointer = static_cast<uintptr_t>(index) + 1;
    } else if (bodySlot < 0 && (staticPosition.x != slot.staticPosition.x ||
                                staticPosition.y != slot.staticPosition.y || staticAngle != slot.staticAngle)) {
        // An animation moves a bodiless collider.
        slot.staticBody->SetTransform(staticPosition, staticAngle);
        slot.staticPosition = staticPosition;
        slot.staticAngle = staticAngle;
    }
}

void PhysicsWorldImpl::DestroyFixture(ColliderSlot& slot) {
    // A fixture sits either on the slot's own static body, which goes with it, or on a Rigidbody's
    // body, which stays. With neither, nothing is destroyed.
    if (slot.staticBody != nullptr) {
        b2.DestroyBody(slot.staticBody);  // takes the fixture along
        slot.staticBody = nullptr;
    } else if (slot.fixture != nullptr && slot.key.bodySlot >= 0) {
        BodySlot& body = bodies[static_cast<size_t>(slot.key.bodySlot)];
        if (body.body != nullptr) {
            body.body->DestroyFixture(slot.fixture);
            // Box2D recomputes the mass from the fixtures that are left, which overwrites the
            // authored one.
            body.massDirty = true;
        }
    }
    slot.fixture = nullptr;
}

void PhysicsWorldImpl::BuildFixture(ColliderSlot& slot, const FixtureKey& key, const b2Vec2& staticPosition,
                                    float staticAngle) {
    // Must run before slot.key is replaced at the end: the old key names the body that owns the
    // old fixture.
    DestroyFixture(slot);
    b2Body* body;
    if (key.bodySlot >= 0) {
        BodySlot& owner = bodies[static_cast<size_t>(key.bodySlot)];
        body = owner.body;
        owner.massDirty = true;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = staticPosition;
        def.angle = staticAngle;
        def.enabled = !key.sensor;  // a bodiless trigger is for our trigger pass and casts only
        body = slot.staticBody = b2.CreateBody(&def);
        slot.staticPosition = staticPosition;
        slot.staticAngle = staticAngle;
    }
    // CreateFixture copies the shape, so locals will do, but they must outlive the branch below
    // because def.shape points at one of them.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (key.kind == Collider::Kind::Box) {
        box.SetAsBox(key.halfExtents.x, key.halfExtents.y, key.offset, key.angle);
        def.shape = &box;
    } else {
        circle.m_p = key.offset;
        circle.m_radius = key.radius;
        def.shape = &circle;
    }
    // Density 1 makes the derived mass equal to the area, triggers included. For a dynamic body
    // Sync replaces the total, but the centre of mass and the proportions of the inertia come from
    // here.
    def.density = 1.0f;
    def.friction = FRICTION;
    def.restitution = 0.0f;
    def.isSensor = key.sensor;
    slot.fixture = body->CreateFixture(&def);
    slot.key = key;

}

void PhysicsWorldImpl::ApplyQueued(BodySlot& slot, Rigidbody& rb) {
    b2Body* body = slot.body;
    slot.movedThisStep = false;
    // Either half may be missing: a queued rotation alone keeps the body's current position.
    if (rb.m_movePosition || rb.m_moveRotation) {
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        if (rb.m_movePosition) {
            p = ToB2(*rb.m_movePosition);
        }
        if (rb.m_moveRotation) {
            angle = YawToB2Angle(YawOf(*rb.m_moveRotation));
        }
        body->SetTransform(p, angle);
        body->SetAwake(true);
        // Tells WriteBack to copy the pose to the transform even for a kinematic body, which
        // otherwise takes its pose from there.
        slot.movedThisStep = true;
        rb.m_movePosition.reset();
        rb.m_moveRotation.reset();
    }
    const bool dynamic = body->GetType() == b2_dynamicBody;
    // WriteBack also stores Box2D's result in m_velocity, so the flag is what marks a value as set
    // from outside.
    if (rb.m_velocityWritten && dynamic) {
        body->SetLinearVelocity(ToB2(rb.m_velocity));
    }
    if (rb.m_angularVelocityWritten && dynamic) {
        body->SetAngularVelocity(YawToB2Angle(rb.m_angularVelocity.y));
    }
    // Cleared for kinematic bodies too, so that a velocity written now does not take effect when
    // the body later turns dynamic.
    rb.m_velocityWritten = false;
    rb.m_angularVelocityWritten = false;
    if (!dynamic) {
        rb.m_pendingForces.clear();  // kinematic bodies ignore forces
        return;
    }
    const float mass = body->GetMass();
    for (const Rigidbody::PendingForce& f : rb.m_pendingForces) {
        if (f.torque) {
            // Only the turn about the vertical axis exists on the plane; the x and z parts of a
            // torque are dropped.
            const float torque = YawToB2Angle(f.force.y);
            switch (f.mode) {
                case ForceMode::Force: body->ApplyTorque(torque, true); break;
                case ForceMode::Acceleration: body->ApplyTorque(torque * body->GetInertia(), true); break;
                case ForceMode::Impulse: body->ApplyAngularImpulse(torque, true); break;
                case ForceMode::VelocityChange: body->ApplyAngularImpulse(torque * body->GetInertia(), true); break;
            }
            continue;
        }
        const b2Vec2 v = ToB2(f.force);
        // Without a position the push goes through the centre of mass and causes no spin.
        const b2Vec2 point = f.atPosition ? ToB2(f.position) : body->GetWorldCenter();
        switch (f.mode) {
            case ForceMode::Force: body->ApplyForce(v, point, true); break;
            // Multiplying by mass cancels Box2D's division: an acceleration of 2 on a mass of 1200
            // becomes a force of 2400.
            case ForceMode::Acceleration: body->ApplyForce(mass * v, point, true); break;
            case ForceMode::Impulse: body->ApplyLinearImpulse(v, point, true); break;
            case ForceMode::VelocityChange: body->ApplyLinearImpulse(mass * v, point, true); break;
        }
    }
    rb.m_pendingForces.clear();
}

// ---------------------------------------------------------------------------------------------
// Write-back: Box2D → transforms and body state

void PhysicsWorldImpl::WriteBack() {
    for (BodySlot& slot : bodies) {
        Rigidbody* rb = slot.alive ? slot.rigidbody.Get() : nullptr;
        if (rb == nullptr || slot.body == nullptr) {
            continue;
        }
        b2Body* body = slot.body;
        const b2Vec2 v = body->GetLinearVelocity();
        // The plane's y axis is world z, and there is no vertical speed.
        rb->m_velocity = glm::vec3(v.x, 0.0f, v.y);
        rb->m_angularVelocity = glm::vec3(0.0f, ground::B2AngleToYaw(body->GetAngularVelocity()), 0.0f);
        rb->m_sleeping = !body->IsAwake();
        // The transform leads for a kinematic body, so its pose is written only after a queued
        // move. Velocity and sleep state above are reported either way.
        if (body->GetType() != b2_dynamicBody && !slot.movedThisStep) {
            continue;
        }
        Transform& t = rb->transform();
        const glm::vec3 position = t.position();
        const b2Vec2 p = body->GetPosition();
        // A body at rest leaves its transform untouched. When it did move, the height is kept.
        if (p.x != position.x || p.y != position.z) {
            t.SetPosition(glm::vec3(p.x, position.y, p.y));
        }
        const glm::quat rotation = t.rotation();
        // Turn about world y only, so authored pitch and roll survive.
        const float turn = ground::WrapPi(ground::B2AngleToYaw(body->GetAngle()) - YawOf(rotation));
        // Roundoff from converting between quaternion and angle stays below this and is not
        // written.
        if (std::fabs(turn) > 1e-6f) {
            t.SetRotation(glm::normalize(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * rotation));
        }
        // Read back from the transform instead of copied from p, because setting a world pose may
        // round. A mismatch would make SyncBody take our own write for an outside move and
        // teleport the body.
        slot.seenPosition = t.position();
        slot.seenRotation = t.rotation();
        slot.movedThisStep = false;
    }
}

}  // namespace engine
