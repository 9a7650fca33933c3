// Contacts of PhysicsWorld: Box2D reports solid contacts between a dynamic body and anything; trigger
// overlaps are found here after each step for every pair that involves at least one Rigidbody,
// because Box2D 2.4 makes no contact at all unless one body is dynamic (two kinematic cars, or a
// kinematic car and an animated bodiless spike strip, would never meet). Both are dispatched after
// the step, with every handle resolved again before each call.

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

ColliderPair MakePair(const ColliderSlot& a, int32_t slotA, const ColliderSlot& b, int32_t slotB) {
    if (a.serial < b.serial) {
        return {a.serial, b.serial, slotA, slotB};
    }
    return {b.serial, a.serial, slotB, slotA};
}

bool LayersCollide(int32_t a, int32_t b) { return (Layers::CollisionMask(a) & (1u << b)) != 0; }

// Calls `hook` on every woken component of the collider's object and, when its Rigidbody sits on
// another object, of that object too. Handlers may add, remove or destroy anything: the targets are
// taken as references first and each is resolved again before its call; the dispatch stops when
// either collider is gone.
template <class Hook>
void DispatchToSide(PhysicsWorldImpl& physics, int32_t selfSlot, uint64_t selfSerial, int32_t otherSlot,
                    uint64_t otherSerial, const char* hookName, Hook&& hook) {
    Collider* self = physics.Resolve(selfSlot, selfSerial);
    if (self == nullptr || physics.Resolve(otherSlot, otherSerial) == nullptr) {
        return;
    }
    std::vector<Ref<Component>> targets;
    for (Component* c : self->gameObject().GetComponents<Component>()) {
        targets.emplace_back(c);
    }
    const int32_t bodySlot = physics.colliders[static_cast<size_t>(selfSlot)].key.bodySlot;
    if (bodySlot >= 0) {
        if (Rigidbody* rb = physics.bodies[static_cast<size_t>(bodySlot)].rigidbody.Get();
            rb != nullptr && &rb->gameObject() != &self->gameObject()) {
            for (Component* c : rb->gameObject().GetComponents<Component>()) {
                targets.emplace_back(c);
            }
        }
    }
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        Collider* other = physics.Resolve(otherSlot, otherSerial);
        if (other == nullptr || physics.Resolve(selfSlot, selfSerial) == nullptr) {
            return;
        }
        if (c == nullptr || !c->hasAwoken() || !c->gameObject().activeInHierarchy()) {
            continue;
        }
        try {
            hook(*c, *other);
        } catch (const std::exception& e) {
            Log::Exception(fmt::format("{} in {}.{} on '{}'", e.what(), c->TypeName(), hookName, c->name()));
        } catch (...) {
            Log::Exception(fmt::format("Unknown exception in {}.{} on '{}'", c->TypeName(), hookName, c->name()));
        }
    }
}

}  // namespace

bool PhysicsWorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Trigger overlaps are ours (FindTriggerEnters); Box2D handles solid pairs only.
    if (a->IsSensor() || b->IsSensor()) {
        return false;
    }
    int32_t slotA = -1;
    int32_t slotB = -1;
    if (ColliderOf(a, &slotA) == nullptr || ColliderOf(b, &slotB) == nullptr) {
        return false;
    }
    return LayersCollide(colliders[static_cast<size_t>(slotA)].layer, colliders[static_cast<size_t>(slotB)].layer);
}

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
    // Called inside b2World::Step: record only.
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    int32_t slotA = -1;
    int32_t slotB = -1;
    if (fa->IsSensor() || fb->IsSensor() || ColliderOf(fa, &slotA) == nullptr || ColliderOf(fb, &slotB) == nullptr) {
        return;
    }
    SolidContact record;
    record.pair = {colliders[static_cast<size_t>(slotA)].serial, colliders[static_cast<size_t>(slotB)].serial, slotA,
                   slotB};
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    record.pointCount = contact->GetManifold()->pointCount;
    for (int32_t i = 0; i < record.pointCount; ++i) {
        record.points[i] = manifold.points[i];
    }
    record.normal = manifold.normal;
    const b2Vec2 at = record.pointCount > 0 ? manifold.points[0] : fa->GetBody()->GetWorldCenter();
    record.velocityAtoB =
        fa->GetBody()->GetLinearVelocityFromWorldPoint(at) - fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
    solidContacts.push_back(record);
}

void PhysicsWorldImpl::FindTriggerEnters() {
    scratchPairs.clear();
    ShapeGrid& shapes = Grid();
    for (int32_t sensorEntry = 0; sensorEntry < shapes.size(); ++sensorEntry) {
        const int32_t sensorSlot = shapes.data(sensorEntry);
        const ColliderSlot& a = colliders[static_cast<size_t>(sensorSlot)];
        const b2Fixture* sensor = a.fixture;
        if (!a.alive || sensor == nullptr || !sensor->IsSensor()) {
            continue;
        }
        const b2Body* sensorBody = sensor->GetBody();
        shapes.Query(shapes.aabb(sensorEntry), [&](int32_t otherEntry) {
            const int32_t otherSlot = shapes.data(otherEntry);
            const ColliderSlot& b = colliders[static_cast<size_t>(otherSlot)];
            const b2Fixture* other = b.fixture;
            if (!b.alive || other == nullptr || other == sensor || other->GetBody() == sensorBody) {
                return;
            }
            if (other->GetBody()->GetType() == b2_staticBody && sensorBody->GetType() == b2_staticBody) {
                return;  // two bodiless colliders never meet
            }
            if (!LayersCollide(a.layer, b.layer)) {
                return;
            }
            // Two triggers find each other twice; the first one to look records the pair.
            if (other->IsSensor() && b.serial < a.serial) {
                return;
            }
            if (b2TestOverlap(sensor->GetShape(), 0, other->GetShape(), 0, sensorBody->GetTransform(),
                              other->GetBody()->GetTransform())) {
                scratchPairs.push_back(MakePair(a, sensorSlot, b, otherSlot));
            }
        });
    }
    std::sort(scratchPairs.begin(), scratchPairs.end());
    scratchPairs.erase(std::unique(scratchPairs.begin(), scratchPairs.end()), scratchPairs.end());
    triggerEnters.clear();
    std::set_difference(scratchPairs.begin(), scratchPairs.end(), triggerPairs.begin(), triggerPairs.end(),
                        std::back_inserter(triggerEnters));
    triggerPairs.swap(scratchPairs);
    stats.triggerPairs = static_cast<int32_t>(triggerPairs.size());
}

void PhysicsWorldImpl::Dispatch() {
    // Handlers may cast (which may sync) or change components; work on copies of this step's records.
    const std::vector<ColliderPair> enters = triggerEnters;
    const std::vector<SolidContact> contacts = solidContacts;
    triggerEnters.clear();
    solidContacts.clear();
    stats.triggerEnters = static_cast<int32_t>(enters.size());
    stats.collisionEnters = static_cast<int32_t>(contacts.size());

    auto onTrigger = [](Component& c, Collider& other) { c.OnTriggerEnter(other); };
    for (const ColliderPair& p : enters) {
        DispatchToSide(*this, p.slotA, p.serialA, p.slotB, p.serialB, "OnTriggerEnter", onTrigger);
        DispatchToSide(*this, p.slotB, p.serialB, p.slotA, p.serialA, "OnTriggerEnter", onTrigger);
    }
    for (const SolidContact& contact : contacts) {
        for (int side = 0; side < 2; ++side) {
            const int32_t selfSlot = side == 0 ? contact.pair.slotA : contact.pair.slotB;
            const uint64_t selfSerial = side == 0 ? contact.pair.serialA : contact.pair.serialB;
            const int32_t otherSlot = side == 0 ? contact.pair.slotB : contact.pair.slotA;
            const uint64_t otherSerial = side == 0 ? contact.pair.serialB : contact.pair.serialA;
            // Box2D's normal points from A to B, and A is pushed against it.
            const b2Vec2 normal = side == 0 ? -contact.normal : contact.normal;
            const b2Vec2 relative = side == 0 ? contact.velocityAtoB : -contact.velocityAtoB;
            DispatchToSide(*this, selfSlot, selfSerial, otherSlot, otherSerial, "OnCollisionEnter",
                           [&](Component& c, Collider& other) {
                               Collision collision;
                               collision.m_collider = &other;
                               const int32_t otherBody = colliders[static_cast<size_t>(otherSlot)].key.bodySlot;
                               collision.m_rigidbody =
                                   otherBody >= 0 ? bodies[static_cast<size_t>(otherBody)].rigidbody.Get() : nullptr;
                               collision.m_relativeVelocity = ground::FromB2(relative, 0.0f);
                               const float height = c.transform().position().y;
                               for (int32_t i = 0; i < contact.pointCount; ++i) {
                                   collision.m_contacts.push_back(
                                       {ground::FromB2(contact.points[i], height), ground::FromB2(normal, 0.0f)});
                               }
                               c.OnCollisionEnter(collision);
                           });
        }
    }
}

}  // namespace engine
