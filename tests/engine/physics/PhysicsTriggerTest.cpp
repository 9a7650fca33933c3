/*
 * Drives trigger events through whole physics steps and checks who hears about whom. Each test
 * places cars and props, moves them by their transforms, runs steps, and reads the events that a
 * Recorder on each object collected as "Trigger:" plus the other side's name. Comparing complete
 * event lists checks order and repeats as well as presence. Overlaps are noticed only when a step
 * runs, so tests put steps between two moves whenever both positions have to be seen.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

class PhysicsTriggers : public PhysicsTest {};

TEST_F(PhysicsTriggers, KinematicTriggerBodiesEnterOnBothSidesOncePerEntry) {
    GameObject* patrol = Car("Patrol", {10.0f, 0.0f, 0.0f});
    GameObject* car = Car("Car", {0.0f, 0.0f, 0.0f});
    Steps(3);
    EXPECT_TRUE(Recorder(patrol).events.empty());

    // The patrol car drives into the car by its transform, as the agent does.
    for (int i = 0; i < 10; ++i) {
        patrol->transform().Translate({-0.8f, 0.0f, 0.0f});
        Steps(1);
    }
    ASSERT_LT(patrol->transform().position().x, 2.0f);
    EXPECT_EQ(Recorder(patrol).events, std::vector<std::string>{"Trigger:Car"});
    EXPECT_EQ(Recorder(car).events, std::vector<std::string>{"Trigger:Patrol"});

    // Staying inside raises nothing more; leaving and coming back is a new entry.
    Steps(10);
    EXPECT_EQ(Recorder(car).Count("Trigger:Patrol"), 1);
    // The steps at x = 10 matter: if the car came back before one ran, the pair would never be
    // seen apart and no second entry would be due.
    patrol->transform().SetPosition({10.0f, 0.0f, 0.0f});
    Steps(2);
    patrol->transform().SetPosition({1.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(Recorder(car).Count("Trigger:Patrol"), 2);
    EXPECT_EQ(Recorder(patrol).Count("Trigger:Car"), 2);
}

TEST_F(PhysicsTriggers, AnimatedBodilessTriggerEntersAKinematicCar) {
    // The spike strip: a prop whose child trigger an animation slides across the road.
    GameObject* prop = GameObject::Create("SpikeStrip");
    GameObject* spikes = Prop("Spikes", {-8.0f, 0.0f, 0.0f}, {3.0f, 0.2f, 1.0f}, true, &prop->transform());
    spikes->SetTag("Spikes");
    GameObject* car = Car("Car", {0.0f, 0.0f, 0.0f});
    GameObject* wall = Prop("Wall", {-8.0f, 0.0f, 2.2f}, {3.0f, 1.0f, 4.0f}, false);
    Steps(2);
    // Eight moves of one unit carry both props from x = -8 to the car at 0. The strip moves by its
    // local position and the wall by Translate, so both ways of moving a collider without a body
    // are covered.
    for (int i = 0; i < 8; ++i) {
        spikes->transform().SetLocalPosition(spikes->transform().localPosition() + glm::vec3(1.0f, 0.0f, 0.0f));
        wall->transform().Translate({1.0f, 0.0f, 0.0f});
        Steps(1);
    }
    // The list is compared in order, so the car has to hear about the strip before the wall, and
    // about each just once.
    EXPECT_EQ(Recorder(car).events, (std::vector<std::string>{"Trigger:Spikes", "Trigger:Wall"}));
    // Two colliders without a body never meet (the wall slid along the strip all the way).
    EXPECT_EQ(Recorder(spikes).events, std::vector<std::string>{"Trigger:Car"});
    EXPECT_EQ(Recorder(wall).events, std::vector<std::string>{"Trigger:Car"});
}

TEST_F(PhysicsTriggers, CollidersOfChildObjectsAlsoNotifyTheBodysObject) {
    GameObject* car = Car("Car", {0.0f, 0.0f, 0.0f});
    // With the car's own collider off, anything the car hears must have come through its child.
    car->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    GameObject* bumper = Prop("Bumper", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true, &car->transform());
    bumper->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    GameObject* cone = Prop("Cone", {0.0f, 0.0f, 3.2f}, {0.5f, 0.5f, 0.5f}, false);
    Steps(2);
    EXPECT_EQ(Recorder(bumper).events, std::vector<std::string>{"Trigger:Cone"});
    EXPECT_EQ(Recorder(car).events, std::vector<std::string>{"Trigger:Cone"});
    // The cone is told about the collider it touched, the bumper, and gets no second event for the
    // car that owns the body.
    EXPECT_EQ(Recorder(cone).events, std::vector<std::string>{"Trigger:Bumper"});
}

TEST_F(PhysicsTriggers, HandlersRunAfterTheStepAndMayDestroyTheOtherSide) {
    // Two separate pairs, 20 units apart, so that the two ways of destroying the other side cannot
    // affect each other.
    GameObject* a = Car("A", {0.0f, 0.0f, 0.0f});
    GameObject* b = Car("B", {0.0f, 0.0f, 1.0f});
    GameObject* c = Car("C", {20.0f, 0.0f, 0.0f});
    GameObject* d = Car("D", {20.0f, 0.0f, 1.0f});
    engine::World* w = &world();
    // Starts at -1 so that a handler that never ran is told apart from one that ran before the
    // first step was counted.
    int64_t stepsSeen = -1;
    Recorder(a).onTrigger = [&](engine::Collider& other) {
        stepsSeen = physics().stats().steps;
        w->Destroy(&other.gameObject());
    };
    std::vector<std::string> heardByB;
    Recorder(b).onTrigger = [&](engine::Collider& other) { heardByB.push_back(other.gameObject().name()); };
    // Taking the other collider away at once leaves nothing to call on that side.
    Recorder(c).onTrigger = [&](engine::Collider& other) { w->DestroyImmediate(&other); };
    testing_common::LogCapture log;
    Steps(1);
    EXPECT_EQ(stepsSeen, 1) << "dispatched after the first step finished";
    // A destroyed object lives to the end of the frame, so B still hears about A this step.
    EXPECT_EQ(heardByB, std::vector<std::string>{"A"});
    EXPECT_EQ(Recorder(c).events, std::vector<std::string>{"Trigger:D"});
    // D stays silent because its collider is already gone when its turn comes. This relies on C's
    // side being called before D's.
    EXPECT_TRUE(Recorder(d).events.empty());
    // Further steps show that the deferred destruction of B took effect and that the surviving
    // sides get no repeated event.
    Steps(3);
    EXPECT_EQ(world().FindByName("B"), nullptr);
    EXPECT_EQ(Recorder(a).events.size(), 1u);
    EXPECT_EQ(Recorder(c).events.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PhysicsTriggers, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject* a = Car("A", {0.0f, 0.0f, 0.0f});
    GameObject* b = Car("B", {0.0f, 0.0f, 1.0f});
    // The exception leaves A's handler in the middle of the dispatch; B's side of the same pair
    // must still be delivered, and the log must name the callback that failed.
    Recorder(a).onTrigger = [](engine::Collider&) { throw engine::NullReferenceError(); };
    testing_common::LogCapture log;
    Steps(1);
    EXPECT_EQ(Recorder(b).events, std::vector<std::string>{"Trigger:A"});
    EXPECT_TRUE(log.HasContaining("OnTriggerEnter"));
}

TEST_F(PhysicsTriggers, ReenabledColliderEntersAgainAndIgnoredLayersNever) {
    GameObject* a = Car("A", {0.0f, 0.0f, 0.0f});
    GameObject* b = Car("B", {0.0f, 0.0f, 1.0f});
    Steps(2);
    ASSERT_EQ(Recorder(a).events.size(), 1u);
    auto* box = b->GetComponent<engine::BoxCollider>();
    // Switching the collider off for some steps ends the contact although nothing moved, so
    // switching it on again counts as a second entry.
    box->SetEnabled(false);
    Steps(2);
    box->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(Recorder(a).Count("Trigger:B"), 2);

    GameObject* player = Car("Player", {30.0f, 0.0f, 0.0f});
    player->SetLayer(engine::Layers::PLAYER);
    GameObject* other = Car("Other", {30.0f, 0.0f, 1.0f});
    // The rule is set before this pair has been through a step, so not even a first entry may be
    // raised for it.
    engine::Layers::IgnoreLayerCollision(engine::Layers::PLAYER, engine::Layers::CARS);
    Steps(2);
    EXPECT_TRUE(Recorder(player).events.empty());
    EXPECT_TRUE(Recorder(other).events.empty());
}

TEST_F(PhysicsTriggers, InactiveObjectsTakeNoPartAndNoStepRunsAtTimeScaleZero) {
    GameObject* a = Car("A", {0.0f, 0.0f, 0.0f});
    GameObject* b = Car("B", {0.0f, 0.0f, 10.0f});
    b->SetActive(false);
    Steps(2);
    // B now lies where an active car would touch A, so the empty list below is due to its inactive
    // state and not to distance.
    b->transform().SetPosition({0.0f, 0.0f, 1.0f});
    Steps(2);
    EXPECT_TRUE(Recorder(a).events.empty());

    engine::Time::SetTimeScale(0.0f);
    const int64_t before = physics().stats().steps;
    // B becomes active while already overlapping A, but with time stopped 30 frames run no step,
    // and the entry has to wait until the scale is back at 1.
    b->SetActive(true);
    Frames(30);
    EXPECT_EQ(physics().stats().steps, before);
    EXPECT_TRUE(Recorder(a).events.empty());
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(Recorder(a).events, std::vector<std::string>{"Trigger:B"});
}

}  // namespace
}  // namespace physics_test
