/*
 * Drives navigation agents through simulated frames in a test world and checks their motion,
 * turning and life cycle. The fixture installs navigation into the world, Agent builds a
 * configured agent, and Frames advances time so that the agent moves its own transform. Tests then
 * read velocity, remaining distance and heading from outside. SetDestination starts the motion,
 * while stopping, disabling, a zero time scale and copying each change what becomes of the path.
 * The last test adds physics to show that an agent's motion reaches trigger detection.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/Nav.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestWorld.h"

namespace {

using engine::GameObject;
using engine::NavAgent;

class NavAgents : public testing_common::TestWorld {
protected:
    // The base setup runs first because Install takes its world, and the navigation types are
    // registered before the install.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Nav::RegisterTypes();
        engine::Nav::Install(world());
    }
    // Settings are written straight to the component's fields before any frame runs, so the first
    // step already uses them.
    NavAgent* Agent(const glm::vec3& position, float speed, float acceleration, float stopping,
                    float angularSpeed = 120.0f) {
        GameObject* o = GameObject::Create("Agent");
        o->transform().SetPosition(position);
        auto* agent = o->AddComponent<NavAgent>();
        agent->m_speed = speed;
        agent->m_acceleration = acceleration;
        agent->m_stoppingDistance = stopping;
        agent->m_angularSpeed = angularSpeed;
        return agent;
    }
};

// Heading in degrees about the vertical axis: 0 along +z, 90 along +x, within -180 to 180. The
// arguments are x then z, the reverse of the usual mathematical order, because forward is +z.
float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

TEST_F(NavAgents, ReachesItsDestinationAndStopsInsideTheStoppingDistance) {
    struct Case {
        float speed;
        float acceleration;
        float stopping;
        glm::vec3 target;
    };
    const Case cases[] = {
        {3.5f, 8.0f, 0.5f, {0, 0, 20}},      // the usual defaults
        {25.0f, 40.0f, 1.0f, {-30, 0, 60}},  // an escaping car
        {12.0f, 6.0f, 2.0f, {8, 0, 3}},      // too short to reach full speed
        {10.0f, 100.0f, 0.0f, {0, 0, -15}},  // behind it, no stopping distance
        {6.0f, 3.0f, 3.0f, {2, 0, 0}},       // already inside the stopping distance
    };
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        NavAgent* agent = Agent({0, 1.5f, 0}, c.speed, c.acceleration, c.stopping);
        // The target is raised by 7 to show that its height is ignored: the destination takes the
        // agent's own 1.5, so distances stay horizontal.
        ASSERT_TRUE(agent->SetDestination(c.target + glm::vec3(0, 7, 0)));
        EXPECT_EQ(agent->destination().y, 1.5f) << "taken at the agent's height";
        glm::vec3 previousVelocity(0.0f);
        float topSpeed = 0.0f;
        int framesAtRest = 0;
        // Ends after ten consecutive frames at exactly zero velocity, so a passing zero or a slow
        // creep does not count as rest. The cap is 1800 frames, or 30 simulated seconds. The case
        // that begins inside its stopping distance can leave after the first ten frames.
        for (int frame = 0; frame < 60 * 30 && framesAtRest < 10; ++frame) {
            Frames(1, dt);
            const glm::vec3 v = agent->velocity();
            topSpeed = std::max(topSpeed, glm::length(v));
            // Bounds the change of the velocity vector, so braking and turning obey the limit as
            // well as speeding up. At 8 units a second squared, one frame may change it by about
            // 0.133.
            EXPECT_LE(glm::length(v - previousVelocity), c.acceleration * dt * 1.001f + 1e-4f);
            previousVelocity = v;
            framesAtRest = glm::length(v) == 0.0f ? framesAtRest + 1 : 0;
        }
        EXPECT_EQ(framesAtRest, 10) << "came to rest";
        EXPECT_LE(topSpeed, c.speed * 1.0001f);
        const float remaining = agent->remainingDistance();
        // With a stopping distance of 0 a strict less-than could never hold, so a small fixed
        // distance stands in for it.
        if (c.stopping > 0.0f) {
            EXPECT_LT(remaining, c.stopping);
        } else {
            EXPECT_LT(remaining, 0.01f);
        }
        // Arriving does not clear the path, so hasPath cannot serve as a test for still being
        // under way.
        EXPECT_TRUE(agent->hasPath());
        EXPECT_EQ(agent->transform().position().y, 1.5f);
        // Removes the agent so that the next case, which starts at the same point, runs without
        // it.
        world().Destroy(&agent->gameObject());
    }
}

TEST_F(NavAgents, TurnsTowardsItsMotionAtTheAngularSpeed) {
    // An acceleration of 1000 reaches full speed within the first frame, so the turn starts at
    // once and the timing below depends on the angular speed alone.
    NavAgent* agent = Agent({0, 0, 0}, 5.0f, 1000.0f, 0.1f, 90.0f);
    agent->SetDestination({100, 0, 0});  // to the right of its heading
    Frames(30, 1.0f / 60.0f);            // 0.5 s at 90 degrees a second
    EXPECT_NEAR(Yaw(agent->transform()), 45.0f, 0.5f);
    // Another second would allow 90 degrees more, but only 45 remain. The heading must stop at the
    // direction of travel and not swing past it.
    Frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(Yaw(agent->transform()), 90.0f, 0.01f);
    // Moves along its path even while still turning, as the heading is only its looks.
    EXPECT_NEAR(agent->transform().position().z, 0.0f, 1e-4f);
}

TEST_F(NavAgents, FreezesAtTimeScaleZeroAndBrakesWhenStopped) {
    NavAgent* agent = Agent({0, 0, 0}, 10.0f, 10.0f, 0.5f);
    agent->SetDestination({0, 0, 100});
    Frames(30);
    const glm::vec3 at = agent->transform().position();
    ASSERT_GT(at.z, 1.0f);
    engine::Time::SetTimeScale(0.0f);
    // Frames still run at time scale zero, but the position must stay exactly the same. One frame
    // after the scale returns, the agent moves again without a new destination.
    Frames(60);
    EXPECT_EQ(agent->transform().position(), at);
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_GT(agent->transform().position().z, at.z);

    const float speed = glm::length(agent->velocity());
    agent->SetIsStopped(true);
    Frames(6);
    // Stopping brakes at the agent's own acceleration instead of halting at once: six frames at 10
    // units a second squared take off 1 unit a second.
    EXPECT_NEAR(glm::length(agent->velocity()), std::max(0.0f, speed - 10.0f * 6.0f / 60.0f), 0.01f);
    Frames(120);
    EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
    // Far from the goal and with its destination intact, the agent is paused rather than finished.
    // Stopping differs from disabling, which drops the path.
    EXPECT_GT(agent->remainingDistance(), 50.0f);
    EXPECT_EQ(agent->destination(), glm::vec3(0, 0, 100));
}

TEST_F(NavAgents, ADisabledAgentLeavesItsPathAndTakesNoDestination) {
    NavAgent* agent = Agent({0, 0, 0}, 10.0f, 10.0f, 0.5f);
    agent->SetDestination({0, 0, 100});
    Frames(10);
    agent->SetEnabled(false);
    const glm::vec3 at = agent->transform().position();
    Frames(10);
    EXPECT_EQ(agent->transform().position(), at);
    EXPECT_FALSE(agent->hasPath());
    // The capture begins just before the refused call, so the single error counted belongs to it.
    testing_common::LogCapture log;
    EXPECT_FALSE(agent->SetDestination({0, 0, -100}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    agent->SetEnabled(true);
    // Enabling again starts from rest without the old velocity, and a new destination is needed
    // before the agent moves.
    EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
    EXPECT_TRUE(agent->SetDestination({0, 0, -100}));
    Frames(10);
    EXPECT_LT(agent->transform().position().z, at.z);

    // A copy has the authored settings and no path of its own.
    GameObject* copy = world().Instantiate(agent->gameObject());
    auto* clone = copy->GetComponent<NavAgent>();
    EXPECT_EQ(clone->m_speed, 10.0f);
    EXPECT_FALSE(clone->hasPath());
}

TEST_F(NavAgents, AKinematicBodyFollowsTheAgentIntoATrigger) {
    engine::Physics::RegisterTypes();
    engine::Physics::Install(world());
    // The patrol car drives out into the lane where a car stands.
    NavAgent* patrol = Agent({10, 0, 0}, 8.0f, 20.0f, 0.5f);
    // Both bodies are kinematic and both colliders are triggers, so no contact response moves
    // either one. The patrol's motion comes from its agent.
    patrol->gameObject().AddComponent<engine::Rigidbody>()->m_isKinematic = true;
    patrol->gameObject().AddComponent<engine::BoxCollider>()->m_isTrigger = true;
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<engine::Rigidbody>()->m_isKinematic = true;
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->m_isTrigger = true;
    box->m_size = {2, 1, 4};
    // Counts entries only. The overlap lasts for many frames after the patrol stops near the car,
    // so a count of 1 also shows that the event does not repeat while they stay in touch.
    struct Hit : engine::Component {
        int count = 0;
        void OnTriggerEnter(engine::Collider&) override { ++count; }
    };
    auto* hit = car->AddComponent<Hit>();
    patrol->SetDestination({0, 0, 0});
    Frames(60 * 3);
    EXPECT_EQ(hit->count, 1);
    EXPECT_LT(patrol->remainingDistance(), 0.5f);
}

}  // namespace
