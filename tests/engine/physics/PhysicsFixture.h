/*
 * Sets up a world with physics for the tests that include it and gives them ready-made cars and
 * props. Both kinds of object carry a recorder that turns contact callbacks into strings, so a
 * test can step the world and compare what was heard and in what order. A test can also hook into
 * the trigger callback to change bodies in the middle of a step. Stepping uses frames as long as
 * the fixed time step, which keeps step counts exact.
 */
#pragma once
// Headless world with physics installed, helpers that build cars and props, and a component that
// records the contact callbacks its object receives.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "tests/common/TestWorld.h"

namespace physics_test {

// Notes "<Hook>:<other object's name>" for every contact callback; `onTrigger` runs after noting.
class ContactRecorder : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        events.push_back("Trigger:" + other.gameObject().name());
        // Calling an empty std::function throws, and tests that set no hook leave it empty.
        if (onTrigger) {
            onTrigger(other);
        }
    }
    void OnCollisionEnter(engine::Collision& collision) override {
        events.push_back("Collision:" + collision.gameObject()->name());
        // The record is overwritten by the next collision. If a collision brings no contact
        // points, the normal keeps its earlier value, so check contacts before relying on it.
        lastCollision.relativeVelocity = collision.relativeVelocity();
        lastCollision.contacts = collision.contactCount();
        if (collision.contactCount() > 0) {
            lastCollision.normal = collision.contacts()[0].normal;
        }
    }
    // Counts exact matches of the whole string, so "Collision:Car" does not count an object named
    // "Car2".
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) {
            n += e == event ? 1 : 0;
        }
        return n;
    }

    struct {
        glm::vec3 relativeVelocity{0.0f};
        glm::vec3 normal{0.0f};
        int contacts = 0;
    } lastCollision;
    std::vector<std::string> events;
    std::function<void(engine::Collider&)> onTrigger;
};

class PhysicsTest : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Layer settings are global and outlive the world, so they are reset before the test as
        // well as after it, and a test starts from the defaults whatever ran before.
        engine::Layers::Reset();
        engine::Physics::RegisterTypes();
        engine::RegisterComponent<ContactRecorder>("physics_test::ContactRecorder");
        engine::Physics::Install(world());
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Layers::Reset();
    }
    // Usable once SetUp has installed physics, because the result of Find is dereferenced
    // unchecked.
    engine::PhysicsWorld& physics() { return *engine::PhysicsWorld::Find(&world()); }

    // A car: box body of `size`, kinematic trigger while driving, with a recorder.
    engine::GameObject* Car(const std::string& name, const glm::vec3& position,
                            const glm::vec3& size = glm::vec3(2.0f, 1.5f, 4.0f), bool kinematic = true,
                            bool trigger = true) {
        // The object is live from creation and its fields are filled in afterwards, so finish any
        // further changes before the first step or cast that should see them.
        engine::GameObject* car = engine::GameObject::Create(name);
        car->transform().SetPosition(position);
        car->SetLayer(engine::Layers::CARS);
        car->SetTag("AICar");
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->m_isKinematic = kinematic;
        auto* box = car->AddComponent<engine::BoxCollider>();
        box->m_size = size;
        box->m_isTrigger = trigger;
        car->AddComponent<ContactRecorder>();
        return car;
    }
    // A collider with no body.
    engine::GameObject* Prop(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             bool trigger, engine::Transform* parent = nullptr) {
        engine::GameObject* prop = engine::GameObject::Create(name, parent);
        // Position is given in world space even with a parent; for an offset from the parent, set
        // the local position afterwards.
        prop->transform().SetPosition(position);
        auto* box = prop->AddComponent<engine::BoxCollider>();
        box->m_size = size;
        box->m_isTrigger = trigger;
        prop->AddComponent<ContactRecorder>();
        return prop;
    }
    // Works for objects made by Car or Prop. One built by hand without a recorder would make this
    // dereference null.
    static ContactRecorder& Recorder(engine::GameObject* object) { return *object->GetComponent<ContactRecorder>(); }
    // Runs whole fixed steps: 0.02 s frames, one step each.
    void Steps(int steps) { Frames(steps, engine::Time::fixedDeltaTime()); }
};

}  // namespace physics_test
