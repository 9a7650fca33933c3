/*
 * Checks the road's lookup tables and the small animated props against the fixture's in-memory
 * road. The table tests add markers or cars and compare both the answers and the log, including
 * what a lookup returns when nothing matches. The prop tests drive a component by event or method
 * call, step the world and read the current animation through the wrapper. That wrapper can lag
 * behind by a frame, so state changes are checked after stepping.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "framework/core/UI/UIAnimator.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CarsManager.h"
#include "game/actors/CopCar.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/SirensController.h"
#include "game/actors/SpawnPoint.h"
#include "game/actors/SpawnPoints.h"
#include "game/actors/SpikesController.h"
#include "tests/game/actors/RoadFixture.h"

using actors_tests::RoadFixture;

namespace {

class ActorsRoadPoints : public RoadFixture {
protected:
    // An animated prop whose states all last one second.
    ZBCore::UI::UIAnimator* AnimatedProp(engine::GameObject& object, std::initializer_list<const char*> states) {
        // Differs from the fixture's MakeController in that it sets no default state and no
        // successors. The names are given to the wrapper in the same order as to the controller.
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = object.name();
        engine::AnimatorLayerDef layer;
        layer.name = "Base Layer";
        for (const char* name : states) {
            engine::AnimatorStateDef state;
            state.name = name;
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->length = 1.0f;
            state.clip = clip;
            layer.states.push_back(state);
        }
        controller->layers.push_back(layer);
        std::string error;
        EXPECT_TRUE(controller->Finalize(error)) << error;
        object.AddComponent<engine::Animator>()->SetController(controller);
        auto* ui = object.AddComponent<ZBCore::UI::UIAnimator>();
        for (const char* name : states) {
            ui->AddState(name);
        }
        return ui;
    }
};

} // namespace

// The lane argument is both input and output: 1 becomes 2, and 2 wraps to 0 with three lanes. For
// an unknown lane such as 3, the answer is the origin, the argument keeps its value and the miss
// is logged.
TEST_F(ActorsRoadPoints, LaneTableWrapsAndRefusesUnknownLanes) {
    AddLanes(3);
    EXPECT_EQ(m_lanes->GetSpawnPointsCount(), 3);
    EXPECT_EQ(m_lanes->GetSpawnPointPosition(1), glm::vec3(LaneX(1), 0.0f, LANE_Z));
    int32_t lane = 1;
    EXPECT_EQ(m_lanes->GetNextSpawnPointPos(lane), glm::vec3(LaneX(2), 0.0f, LANE_Z));
    EXPECT_EQ(lane, 2);
    EXPECT_EQ(m_lanes->GetNextSpawnPointPos(lane), glm::vec3(LaneX(0), 0.0f, LANE_Z));
    EXPECT_EQ(lane, 0);
    lane = 3;
    EXPECT_EQ(m_lanes->GetNextSpawnPointPos(lane), glm::vec3(0.0f));
    EXPECT_EQ(lane, 3);
    EXPECT_TRUE(m_log.Has("Failed to find spawn point: 3"));
    EXPECT_EQ(m_lanes->GetSpawnPointPosition(7), glm::vec3(0.0f));
    EXPECT_TRUE(m_log.Has("Failed to find spawn point: 7"));
}

TEST_F(ActorsRoadPoints, MarkersOfAReloadedStageKeepTheirSuccessorsLanes) {
    AddLanes(1);
    engine::GameObject* old = m_world->FindByName("Lane0");
    ASSERT_NE(old, nullptr);
    // Destruction is not complete until the world steps, so lane 0 is still occupied when the next
    // marker arrives, as the logged message confirms.
    m_world->Destroy(old);
    // The next stage's marker arrives before the old one is gone.
    AddLanes(1);
    EXPECT_TRUE(m_log.Has("Lane 0 already has a spawn point"));
    // The step lets the old marker finish leaving. Its departure and the further marker added
    // below must still leave exactly one entry for lane 0.
    Frames(1);
    AddLanes(1);
    EXPECT_EQ(m_lanes->GetSpawnPointsCount(), 1);
    EXPECT_EQ(m_lanes->GetSpawnPointPosition(0), glm::vec3(LaneX(0), 0.0f, LANE_Z));
}

// Type and lane must both match. Of the two AI bays for lane 1, the later one at (2, 0, 2) wins,
// and the PLAYER bay for the same lane does not interfere.
TEST_F(ActorsRoadPoints, BayLookupTakesTheLastRegisteredMatch) {
    AddBay(CharacterType::AI, 1, glm::vec3(1.0f, 0.0f, 1.0f));
    AddBay(CharacterType::AI, 1, glm::vec3(2.0f, 0.0f, 2.0f));
    AddBay(CharacterType::PLAYER, 1, glm::vec3(3.0f, 0.0f, 3.0f));
    AddBay(CharacterType::AI, -1, glm::vec3(4.0f, 0.0f, 4.0f));
    PullOverPoints* bays = m_session.pullOverPoints();
    EXPECT_EQ(bays->GetPullOverPointForLane(CharacterType::AI, 1), glm::vec3(2.0f, 0.0f, 2.0f));
    EXPECT_EQ(bays->GetPullOverPointForLane(CharacterType::PLAYER, 1), glm::vec3(3.0f, 0.0f, 3.0f));
    // A lane without a bay yields the origin, and unlike the spawn point table this lookup logs
    // nothing, which the last check confirms.
    EXPECT_EQ(bays->GetPullOverPointForLane(CharacterType::AI, 0), glm::vec3(0.0f));
    EXPECT_EQ(bays->GetPullOverPointForLane(CharacterType::AI, -1), glm::vec3(4.0f, 0.0f, 4.0f))
        << "an unset lane only answers a query for lane -1 itself";
    EXPECT_FALSE(m_log.HasContaining("spawn point"));
}

// A miss returns null and logs the id by its enum name. NONE is not special: it is found like
// other ids once a marker carries it.
TEST_F(ActorsRoadPoints, MissingStartPointIsLoggedByName) {
    SpawnPoints* points = m_session.spawnPoints();
    EXPECT_EQ(points->GetSpawnPoint(CharacterID::PLAYER), nullptr);
    EXPECT_TRUE(m_log.Has("Couldn't find spawn point for char id: PLAYER"));
    auto start = engine::GameObject::CreateDetached("Start");
    start->AddComponent<SpawnPoint>()->m_characterID = CharacterID::NONE;
    m_world->AddRoot(std::move(start), m_world->activeScene());
    EXPECT_NE(points->GetSpawnPoint(CharacterID::NONE), nullptr);
}

TEST_F(ActorsRoadPoints, SpikesButtonLaysTheStripOnce) {
    engine::GameObject* prop = engine::GameObject::Create("SpikeProp");
    auto* animator = AnimatedProp(*prop, {SpikesController::ANIM_SPIKESIDLE, SpikesController::ANIM_SPIKESTRIP});
    auto* spikes = prop->AddComponent<SpikesController>();
    spikes->m_animator = animator;
    Frames(1);
    GameplayEvents::SendSpikesButtonPressed();
    // Thirty frames are 0.5 s of a one-second clip, so the normalized time should be near 0.5.
    // Checking for more than 0.4 leaves room for a few frames of start-up.
    Frames(30);
    const float halfway = animator->GetAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_EQ(animator->GetCurrentAnim(), SpikesController::ANIM_SPIKESTRIP);
    EXPECT_GT(halfway, 0.4f);
    GameplayEvents::SendSpikesButtonPressed(); // a second press does not restart the strip
    Frames(1);
    // A restart would drop the time back to nearly zero, so progress beyond the earlier reading
    // shows that the strip kept running.
    EXPECT_GT(animator->GetAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime, halfway);
    spikes->DeActivate();
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnim(), SpikesController::ANIM_SPIKESIDLE);
}

TEST_F(ActorsRoadPoints, PoliceCarLightsComeOnATenthOfASecondAfterItAppears) {
    auto copTemplate = engine::GameObject::CreateDetached("PoliceCar");
    engine::GameObject* lights = copTemplate->AdoptChild(engine::GameObject::CreateDetached("Lights"));
    auto* animator = AnimatedProp(*lights, {SirensController::ANIM_LIGHTS_IDLE, SirensController::ANIM_LIGHTS});
    auto* sirens = lights->AddComponent<SirensController>();
    sirens->m_animator = animator;
    auto* cop = copTemplate->AddComponent<CopCar>();
    cop->m_sirens = sirens;

    // This copy is made before DelayedPlay marks the template, so it serves as the control whose
    // lights must stay off. The second copy inherits the flag.
    engine::GameObject* plain = m_world->Instantiate(*copTemplate);
    cop->DelayedPlay();
    engine::GameObject* flagged = m_world->Instantiate(*copTemplate);
    EXPECT_TRUE(flagged->GetComponent<CopCar>()->m_useDelayedPlay);
    auto lightsOf = [](engine::GameObject* car) {
        return car->transform().Find("Lights")->gameObject().GetComponent<ZBCore::UI::UIAnimator>();
    };
    Frames(4, 0.02f); // 0.08 s
    EXPECT_FALSE(flagged->GetComponent<CopCar>()->m_useDelayedPlay) << "the copy clears its own flag";
    EXPECT_NE(lightsOf(flagged)->GetCurrentAnim(), SirensController::ANIM_LIGHTS);
    // The count continues from the four frames already run, and the limit of 20 makes a car that
    // never lights up fail the test rather than hang it.
    int frames = 4;
    while (lightsOf(flagged)->GetCurrentAnim() != SirensController::ANIM_LIGHTS && frames < 20) {
        Frames(1, 0.02f);
        ++frames;
    }
    // On at 0.1 s of game time after its first frame (seen by the animator wrapper a frame later).
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 8);
    EXPECT_NE(lightsOf(plain)->GetCurrentAnim(), SirensController::ANIM_LIGHTS);
    // Until now the variable pointed at the template's component; from here it refers to the live
    // copy's.
    sirens = lightsOf(flagged)->GetComponent<SirensController>();
    sirens->Stop();
    Frames(1);
    EXPECT_EQ(lightsOf(flagged)->GetCurrentAnim(), SirensController::ANIM_LIGHTS_IDLE);
}

// Approaching cars are those with a larger z than the query point, since traffic enters at z = 100
// and drives towards lower values. The first car is only 1 away but at z = -1, so it is ignored.
TEST_F(ActorsRoadPoints, RegistryFindsTheNearestApproachingCarAndKeepsItsHistory) {
    AddLanes(3);
    DriverScriptable& a = AddDriver(30);
    DriverScriptable& b = AddDriver(30);
    DriverScriptable& c = AddDriver(30);
    const glm::vec3 from(0.0f, 0.0f, 0.0f);
    Car* passed = PlaceCar(a, 0, glm::vec3(0.0f, 0.0f, -1.0f)); // nearest, but already past
    Car* nearer = PlaceCar(b, 1, glm::vec3(6.0f, 0.0f, 8.0f));  // 10 away
    // Both offsets give sqrt(36 + 64) = 10. On equal distance the car registered first is kept.
    Car* tie = PlaceCar(c, 2, glm::vec3(-6.0f, 0.0f, 8.0f));    // 10 away too, registered later
    EXPECT_EQ(m_cars->GetClosestCar(from), nearer);
    // Seen from z = 9, all three cars are already past, so there is no candidate.
    EXPECT_EQ(m_cars->GetClosestCar(glm::vec3(0.0f, 0.0f, 9.0f)), nullptr);
    EXPECT_EQ(m_cars->GetLastSpawnedCar(), tie);
    m_cars->UnRegisterCar(passed);
    m_cars->UnRegisterCar(nearer);
    m_cars->UnRegisterCar(tie);
    // The count is read only after a step, so the test does not require the cars to vanish from
    // the list at once.
    Frames(1);
    EXPECT_EQ(m_cars->carCount(), 0u);
    EXPECT_EQ(m_cars->GetLastSpawnedCar(), nullptr);
    EXPECT_TRUE(m_log.Has("No cars were spawned"));
    // The history outlives the cars until the round is reset.
    EXPECT_EQ(m_cars->GetLastSpawnedCarScriptable(), &c);
    EXPECT_EQ(m_cars->GetLastSpawnedCarLane(), 2);
    // Resetting is what clears the history: the driver becomes null and the lane -1, the value for
    // no lane.
    m_cars->Reset();
    EXPECT_EQ(m_cars->GetLastSpawnedCarScriptable(), nullptr);
    EXPECT_EQ(m_cars->GetLastSpawnedCarLane(), -1);
}
