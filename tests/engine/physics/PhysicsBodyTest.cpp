/*
 * Runs rigid bodies through fixed steps and checks how they move, turn, collide, take forces and
 * get copied. Tests build cars and props with the fixture's helpers, change the bodies or
 * transforms, step the world, and compare transforms, velocities and recorded contacts with values
 * worked out by hand. Forces and moves are requested between steps, or in a contact callback, and
 * show up in a later step, so the number of steps before a check is part of what is tested. Motion
 * happens in the ground plane, with height left as it was set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;

class PhysicsBodies : public PhysicsTest {};

// Heading in degrees from the forward vector: 0 faces +z and positive values turn towards +x, so
// forward (0.5, 0, 0.866) gives 30. The result wraps at 180 degrees, so comparing two headings as
// plain numbers works only away from that point.
float Yaw(const GameObject* o) {
    const glm::vec3 f = o->transform().forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// At rest: linear and angular speed both at most 0.01 (stricter than the patrol car's own test,
// which calls a body moving only while both are above 0.01).
bool AtRest(const Rigidbody& body) {
    return glm::length(body.velocity()) <= 0.01f && glm::length(body.angularVelocity()) <= 0.01f;
}

TEST_F(PhysicsBodies, CrashTurnsBothCarsSolidPushesThemApartAndTheyComeToRest) {
    struct Case {
        float crashForce;
        float drag;
        float angularDrag;
        bool impulseBeforeSwitch;  // queued in the same frame, before the kinematic flag flips
    };
    const Case cases[] = {{10.0f, 2.5f, 2.0f, false}, {25.0f, 3.0f, 2.0f, true}, {5.0f, 2.0f, 3.0f, false}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // The trace above has already taken the index, so raising it here keeps the trace on the
        // current case. Pairs of different cases are built 100 units apart.
        const float x = 100.0f * static_cast<float>(index++);
        // The cars are 2 wide and 4 long, so an offset of 1.5 across and 0.5 along makes them
        // overlap from the start, and the first step raises the trigger.
        GameObject* patrol = Car("Patrol", {x + 1.5f, 0.0f, 0.5f});
        GameObject* car = Car("Car", {x, 0.0f, 0.0f});
        Rigidbody* bodies[2] = {patrol->GetComponent<Rigidbody>(), car->GetComponent<Rigidbody>()};
        bool crashed = false;
        // The lambda refers to locals of this iteration, so it must not run after the iteration
        // ends; the pair is destroyed before that.
        Recorder(patrol).onTrigger = [&](engine::Collider& other) {
            // The crash must be handled once, since a second run would push the bodies again.
            if (crashed || !other.CompareTag("AICar")) {
                return;
            }
            crashed = true;
            const glm::vec3 mid = 0.5f * (patrol->transform().position() + car->transform().position());
            GameObject* objects[2] = {patrol, car};
            for (int i = 0; i < 2; ++i) {
                Rigidbody* rb = bodies[i];
                rb->m_drag = c.drag;
                rb->m_angularDrag = c.angularDrag;
                // The push points from the midpoint to the car's own centre, so the two get
                // opposite impulses. The patrol car is 0.75 and 0.25 from the midpoint, which at
                // force 10 gives about (9.5, 0, 3.2). Centres that coincided would leave no
                // direction to normalise.
                const glm::vec3 push = glm::normalize(objects[i]->transform().position() - mid) * c.crashForce;
                if (c.impulseBeforeSwitch) {
                    // The body is still kinematic here, so this impulse has to be kept until the
                    // switch below takes effect; the speed checks after the second step would fail
                    // if it were dropped.
                    rb->AddForceAtPosition(push, mid, engine::ForceMode::Impulse);
                }
                objects[i]->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
                rb->SetIsKinematic(false);
                if (!c.impulseBeforeSwitch) {
                    rb->AddForceAtPosition(push, mid, engine::ForceMode::Impulse);
                }
            }
        };
        Steps(1);
        ASSERT_TRUE(crashed);
        const float startGap = glm::distance(patrol->transform().position(), car->transform().position());
        // The callback ran inside the first step, so the effect of the switch and the push is read
        // after a second one.
        Steps(1);
        EXPECT_GT(glm::length(bodies[0]->velocity()), 1.0f);
        EXPECT_GT(glm::length(bodies[1]->velocity()), 1.0f);
        // The solid contact of the overlapping bodies is a collision on both sides.
        EXPECT_EQ(Recorder(patrol).Count("Collision:Car"), 1);
        EXPECT_EQ(Recorder(car).Count("Collision:Patrol"), 1);

        // Stays -1 if the pair is still moving after the last step, which fails the check below
        // the loop.
        int stepsToRest = -1;
        for (int step = 0; step < 200 && stepsToRest < 0; ++step) {  // 4 s
            Steps(1);
            if (AtRest(*bodies[0]) && AtRest(*bodies[1])) {
                stepsToRest = step;
            }
        }
        EXPECT_GE(stepsToRest, 0) << "still moving after 4 s";
        EXPECT_GT(glm::distance(patrol->transform().position(), car->transform().position()), startGap + 1.0f);
        EXPECT_EQ(patrol->transform().position().y, 0.0f) << "height is not touched";
        // One more second shows that the rest lasts and was not a moment of low speed between two
        // movements.
        Steps(50);
        EXPECT_LT(glm::length(bodies[0]->velocity()), 0.01f);
        engine::World::Current()->Destroy(patrol);
        engine::World::Current()->Destroy(car);
        Steps(1);
    }
}

TEST_F(PhysicsBodies, TurningRightInTheWorldStaysRightThroughThePhysics) {
    GameObject* car = Car("Car", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, false, false);
    Rigidbody* body = car->GetComponent<Rigidbody>();
    // Without angular drag the spin set below keeps its rate, so the expected angle is simply rate
    // times time.
    body->m_angularDrag = 0.0f;
    car->transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
    Steps(2);
    EXPECT_NEAR(Yaw(car), 30.0f, 0.01f) << "a resting body keeps its authored yaw";

    // Positive angular velocity about +y turns +z towards +x: to the right, seen from above.
    body->SetAngularVelocity({0.0f, 1.0f, 0.0f});
    Steps(25);  // 0.5 s
    // One radian per second for 0.5 s is half a radian, about 28.65 degrees, so the car ends near
    // 58.65.
    EXPECT_NEAR(Yaw(car), 30.0f + 0.5f * 57.29578f, 0.5f);
    EXPECT_NEAR(body->angularVelocity().y, 1.0f, 1e-3f);

    // Velocity along the car's own right axis moves it there, and the push at a point in front of
    // the centre to the right turns it right too.
    body->SetAngularVelocity({0.0f, 0.0f, 0.0f});
    const glm::vec3 start = car->transform().position();
    const glm::vec3 right = car->transform().right();
    body->SetVelocity(right * 2.0f);
    Steps(25);
    // Two units per second for 0.5 s is one unit, measured along the right axis taken before the
    // move.
    EXPECT_NEAR(glm::dot(car->transform().position() - start, right), 1.0f, 0.02f);
    const float yawBefore = Yaw(car);
    body->SetVelocity(glm::vec3(0.0f));
    // The car is stopped first, so the turn comes from this push alone. A push to the right
    // applied 1.5 units ahead of the centre gives a positive turn about +y.
    body->AddForceAtPosition(right * 1.0f, car->transform().TransformPoint({0.0f, 0.0f, 1.5f}), engine::ForceMode::Impulse);
    Steps(10);
    EXPECT_GT(Yaw(car), yawBefore + 1.0f);
}

TEST_F(PhysicsBodies, TurnedBodiesCarryTheirChildCollidersOnTheRightSide) {
    // Turned 90 degrees right, a child box 3 units in front lies on world +x, and the body's own box
    // centred 3 units behind it on world −x.
    GameObject* car = Car("Car", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    car->GetComponent<engine::BoxCollider>()->m_center = {0.0f, 0.0f, -3.0f};
    car->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    GameObject* nose = Prop("Nose", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true, &car->transform());
    // Prop placed the child by world position; this replaces it with an offset in the car's own
    // frame, which then follows the car's turns.
    nose->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    Steps(1);
    // The ray runs along +z at x = 3, where only the child's box lies. The hit must name the child
    // and not the car that owns the body.
    auto hit = engine::Physics::Raycast({3.0f, 0.0f, -5.0f}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, nose);
    hit = engine::Physics::Raycast({-3.0f, 0.0f, -5.0f}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, car);
    // Turning the body further carries the child round: 180 degrees puts it behind (−z).
    car->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    Steps(1);
    // The turn takes the child's local (0, 0, 3) to world (0, 0, -3), while the car's own box
    // swings to z = 3, away from this ray.
    hit = engine::Physics::Raycast({-5.0f, 0.0f, -3.0f}, {1, 0, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, nose);
}

TEST_F(PhysicsBodies, ForceModesAndMassAgree) {
    struct Case {
        engine::ForceMode mode;
        float mass;
        glm::vec3 force;
        int steps;
        float expectedSpeed;
    };
    const float dt = engine::Time::fixedDeltaTime();
    // Impulse divides by mass: 4 / 2 = 2. VelocityChange ignores mass and gives 4. Over a 0.02 s
    // step Force gives 100 / 2 * 0.02 = 1, and Acceleration gives 100 * 0.02 = 2 whatever the
    // mass.
    const Case cases[] = {
        {engine::ForceMode::Impulse, 2.0f, {4, 0, 0}, 1, 2.0f},
        {engine::ForceMode::VelocityChange, 2.0f, {4, 0, 0}, 1, 4.0f},
        {engine::ForceMode::Force, 2.0f, {100, 0, 0}, 1, 100.0f / 2.0f * dt},
        {engine::ForceMode::Acceleration, 5.0f, {100, 0, 0}, 1, 100.0f * dt},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition({x, 0.0f, 0.0f});
        // Balls of earlier cases stay in the world and drift along x, so they are spaced 50 units
        // apart to keep them from touching.
        x += 50.0f;
        auto* body = ball->AddComponent<Rigidbody>();
        body->m_mass = c.mass;
        body->m_angularDrag = 0.0f;
        ball->AddComponent<engine::SphereCollider>();
        body->AddForce(c.force, c.mode);
        Steps(c.steps);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f);
        // A one-off force does not carry on into the next step.
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f);
    }
    // Kinematic bodies ignore forces.
    GameObject* parked = Car("Parked", {0.0f, 0.0f, 40.0f});
    parked->GetComponent<Rigidbody>()->AddForce({100, 0, 0}, engine::ForceMode::Impulse);
    Steps(2);
    EXPECT_EQ(parked->transform().position(), glm::vec3(0.0f, 0.0f, 40.0f));
}

TEST_F(PhysicsBodies, ADynamicBodyFollowsOutsideMovesAndSolidContactsAreCollisions) {
    // The car spans heights 1.5 to 2.5 and the wall -0.5 to 0.5, so they would miss each other in
    // full 3D. The collision below depends on height being ignored.
    GameObject* car = Car("Car", {0.0f, 2.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, false, false);
    GameObject* wall = Prop("Wall", {0.0f, 0.0f, 10.0f}, {10.0f, 1.0f, 1.0f}, false);
    Rigidbody* body = car->GetComponent<Rigidbody>();
    Steps(1);
    // Placed by its transform (a round reset) it is teleported, keeping its height.
    car->transform().SetPosition({0.0f, 2.0f, 3.0f});
    Steps(1);
    EXPECT_NEAR(car->transform().position().z, 3.0f, 1e-4f);
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    // The car's front starts at z = 5 and the wall's face is at 9.5, so contact comes after about
    // 0.45 s of these 0.8 s. Unhindered, the centre would reach z = 11.
    Steps(40);
    EXPECT_EQ(Recorder(car).events, std::vector<std::string>{"Collision:Wall"});
    EXPECT_EQ(Recorder(wall).events, std::vector<std::string>{"Collision:Car"});
    EXPECT_GT(Recorder(car).lastCollision.relativeVelocity.z, 5.0f);
    EXPECT_LT(Recorder(car).lastCollision.normal.z, -0.9f) << "points from the wall towards the car";
    // With its front against the face at 9.5 the centre sits at 7.5; the rest is slack for the
    // solver.
    EXPECT_LT(car->transform().position().z, 7.6f) << "stopped by the wall";
    EXPECT_EQ(car->transform().position().y, 2.0f);

    // MovePosition places a kinematic body and its transform in the next step.
    GameObject* parked = Car("Parked", {20.0f, 0.0f, 0.0f});
    parked->GetComponent<Rigidbody>()->MovePosition({25.0f, 0.0f, 1.0f});
    // The request must not show in the transform until a step has run.
    EXPECT_EQ(parked->transform().position().x, 20.0f);
    Steps(1);
    EXPECT_EQ(parked->transform().position(), glm::vec3(25.0f, 0.0f, 1.0f));
}

TEST_F(PhysicsBodies, ClonesGetTheirOwnBodiesAndRemovingABodyMakesItsCollidersStatic) {
    GameObject* original = Car("Original", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, false, false);
    original->GetComponent<Rigidbody>()->m_drag = 0.0f;
    GameObject* copy = world().Instantiate(*original);
    // The copy is moved away before a step runs, so the two solid cars do not push each other.
    copy->transform().SetPosition({20.0f, 0.0f, 0.0f});
    copy->GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(50);
    EXPECT_EQ(original->transform().position(), glm::vec3(0.0f));
    // With no drag, one unit per second over 50 steps of 0.02 s carries the copy from 20 to 21.
    EXPECT_NEAR(copy->transform().position().x, 21.0f, 0.01f);
    EXPECT_EQ(physics().stats().bodies, 2);

    world().DestroyImmediate(copy->GetComponent<Rigidbody>());
    Steps(1);
    EXPECT_EQ(physics().stats().bodies, 2) << "the copy's collider now has a static body of its own";
    const glm::vec3 rest = copy->transform().position();
    Steps(10);
    // The velocity went with the removed body, so the car must stay exactly where it was, while
    // the ray below shows that its collider is still there.
    EXPECT_EQ(copy->transform().position(), rest);
    EXPECT_TRUE(engine::Physics::Raycast({rest.x, 0.0f, -10.0f}, {0, 0, 1}, 20).has_value());
}

}  // namespace
}  // namespace physics_test
