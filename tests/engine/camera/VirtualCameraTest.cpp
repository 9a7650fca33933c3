/*
 * Checks how a virtual camera gets its pose and how that pose reaches the screen camera. Tests
 * place cameras and targets, step frames, then compare three places: the virtual camera's State,
 * its own transform, and the brain's output or transform. Aim and follow are written back to the
 * virtual camera's transform, while noise shows up in the brain's output alone. Further tests load
 * a rig from JSON, sample the noise function directly and repeat a shaken run to show that it
 * depends on the seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera/SmoothNoise.h"
#include "engine/content/LoadContext.h"
#include "engine/content/Resources.h"
#include "tests/engine/camera/CameraTestSupport.h"

using camera_test::MakeBrain;
using camera_test::MakeCamera;
using engine::BlendStyle;
using engine::CameraNoise;
using engine::Euler;
using engine::GameObject;
using engine::VirtualCamera;

namespace {

class EngineVirtualCamera : public camera_test::CameraWorld {};

} // namespace

TEST_F(EngineVirtualCamera, LookAtPointsTheForwardAtTheTargetAndClearingHoldsTheShot) {
    auto* brain = MakeBrain(BlendStyle::Cut, 0.0f);
    VirtualCamera* cam = MakeCamera("Escaped", glm::vec3(0, 5, -10), Euler(0, 0, 0), 10);
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition(glm::vec3(3, 0, 4));
    cam->m_lookAt = car;
    Frames(1);
    const glm::vec3 wanted = glm::normalize(glm::vec3(3, 0, 4) - glm::vec3(0, 5, -10));
    // A dot product above 0.99999 between unit vectors allows an error of about a quarter of a
    // degree.
    EXPECT_GT(glm::dot(brain->transform().forward(), wanted), 0.99999f);
    EXPECT_NEAR(brain->transform().right().y, 0.0f, 1e-5f);            // no roll
    EXPECT_GT(glm::dot(cam->transform().forward(), wanted), 0.99999f); // written back

    car->transform().SetPosition(glm::vec3(-6, 0, 0));
    Frames(1);
    // The camera stays at (0, 5, -10), so the direction to the target is (-6, 0, 0) - (0, 5, -10)
    // = (-6, -5, 10).
    EXPECT_GT(glm::dot(brain->transform().forward(), glm::normalize(glm::vec3(-6, -5, 10))), 0.99999f);

    const glm::quat held = brain->transform().rotation();
    // The car moves after the target is cleared, so a camera that still tracked it would turn away
    // from the held rotation during the next two frames.
    cam->m_lookAt = nullptr;
    car->transform().SetPosition(glm::vec3(20, 0, 30));
    Frames(2);
    EXPECT_LT(engine::Angle(brain->transform().rotation(), held), 1e-3f);
}

TEST_F(EngineVirtualCamera, FollowAddsTheOffsetInWorldOrTargetAxes) {
    MakeBrain(BlendStyle::Cut, 0.0f);
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition(glm::vec3(2, 0, 5));
    car->transform().SetRotation(Euler(0, 90, 0)); // facing +x
    VirtualCamera* worldCam = MakeCamera("World", glm::vec3(0), Euler(0, 0, 0), 10);
    // Its lower priority keeps this camera from being the live one, so the checks on it also
    // require that cameras in the background are updated.
    VirtualCamera* localCam = MakeCamera("Local", glm::vec3(0), Euler(0, 0, 0), 5);
    for (VirtualCamera* c : {worldCam, localCam}) {
        c->m_follow = car;
        c->m_followOffset = glm::vec3(0, 5, -10);
    }
    localCam->m_followSpace = engine::FollowSpace::TargetLocal;
    Frames(1);
    EXPECT_NEAR(glm::distance(worldCam->State().position, glm::vec3(2, 5, -5)), 0.0f, 1e-5f);
    // The car's 90 degree yaw turns the offset (0, 5, -10) into (-10, 5, 0); added to the car at
    // (2, 0, 5) that gives (-8, 5, 5). In world axes the offset is added unturned, giving (2, 5,
    // -5).
    EXPECT_NEAR(glm::distance(localCam->State().position, glm::vec3(-8, 5, 5)), 0.0f, 1e-4f); // behind the car
    EXPECT_NEAR(glm::distance(localCam->transform().position(), glm::vec3(-8, 5, 5)), 0.0f, 1e-4f);

    car->transform().Translate(glm::vec3(0, 0, -20));
    Frames(1);
    // The move counts along world z although the car faces +x: 5 - 20 - 10 = -25, with x still 2.
    EXPECT_NEAR(glm::distance(worldCam->State().position, glm::vec3(2, 5, -25)), 0.0f, 1e-5f);
}

TEST_F(EngineVirtualCamera, FollowDampingClosesTheGapOverItsTime) {
    MakeBrain(BlendStyle::Cut, 0.0f);
    GameObject* car = GameObject::Create("Car");
    // The start is far from the target, so a first frame that damped instead of snapping would be
    // plain to see.
    VirtualCamera* cam = MakeCamera("Chase", glm::vec3(50, 50, 50), Euler(0, 0, 0), 10);
    cam->m_follow = car;
    cam->m_followOffset = glm::vec3(0);
    cam->m_followDamping = 1.0f;
    Frames(1, 0.1f);
    EXPECT_EQ(cam->State().position, glm::vec3(0)); // the first frame snaps: no damping from a stale pose
    car->transform().SetPosition(glm::vec3(0, 0, 10));
    Frames(1, 0.1f);
    const float z = cam->State().position.z;
    // The wide range checks only that one frame of 0.1 s covers part of the 10 units, neither
    // standing still nor jumping to the end.
    EXPECT_GT(z, 0.5f);
    EXPECT_LT(z, 9.5f);
    Frames(9, 0.1f); // one damping time after the move
    // The frame above and these nine make 1.0 s, the damping time. By then 99 % of the gap of 10
    // is closed, which leaves z at 9.9.
    EXPECT_NEAR(cam->State().position.z, 9.9f, 0.02f);
}

TEST_F(EngineVirtualCamera, NoiseWithZeroAmplitudeLeavesTheExactPose) {
    auto* brain = MakeBrain(BlendStyle::Cut, 0.0f);
    // Uneven position and rotation values make the exact comparisons below strict: adding a tiny
    // offset or multiplying by a nearly neutral rotation could already change the last bits.
    VirtualCamera* cam = MakeCamera("Crashed", glm::vec3(1.25f, 7.5f, -3.0f), Euler(20, 35, 0), 10);
    auto* noise = cam->gameObject().AddComponent<CameraNoise>();
    noise->m_amplitudeGain = 0.0f;
    noise->m_frequencyGain = 2.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_EQ(brain->Output().position, cam->transform().position());
        ASSERT_EQ(brain->Output().rotation, cam->transform().rotation());
    }
}

TEST_F(EngineVirtualCamera, NoiseShakesWithinItsAmplitudeAndFrequencyGainSpeedsItUp) {
    auto* brain = MakeBrain(BlendStyle::Cut, 0.0f);
    VirtualCamera* cam = MakeCamera("Crashed", glm::vec3(0, 10, 0), Euler(0, 0, 0), 10);
    auto* noise = cam->gameObject().AddComponent<CameraNoise>();
    noise->m_positionAmplitude = glm::vec3(0.5f, 0.25f, 0.0f);
    noise->m_rotationAmplitude = glm::vec3(2.0f, 0.0f, 0.0f);
    noise->m_amplitudeGain = 1.2f;
    float largest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const glm::vec3 offset = brain->Output().position - glm::vec3(0, 10, 0);
        // The limit on an axis is its amplitude times the gain: 0.6 on x, 0.3 on y, and 2.4
        // degrees for the rotation. The z amplitude is 0, so z must not move.
        EXPECT_LE(std::abs(offset.x), 0.5f * 1.2f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.25f * 1.2f + 1e-5f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
        // The camera's own transform serves as the unshaken reference, which works because the
        // shake is not written back to it.
        EXPECT_LE(engine::Angle(brain->Output().rotation, cam->transform().rotation()), 2.0f * 1.2f + 1e-2f);
        largest = std::max(largest, std::abs(offset.x));
    }
    // The upper limits above would also pass with no noise at all, so a lower limit is needed.
    EXPECT_GT(largest, 0.05f);                                   // it does move
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 10, 0)); // the shake is not written back

    // The clock has already run for 120 frames, so the difference is measured, not the total.
    const double before = noise->noiseTime();
    noise->m_frequencyGain = 2.0f;
    Frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(noise->noiseTime() - before, 1.0, 1e-4); // 0.5 s at 1 Hz × 2

    noise->m_amplitudeGain = 0.0f; // the rig's "shake over"
    Frames(1);
    EXPECT_EQ(brain->Output().position, glm::vec3(0, 10, 0));
}

TEST_F(EngineVirtualCamera, LoadsFromContentWithReferencesAndBlends) {
    const nlohmann::json tree = nlohmann::json::parse(R"({
        "name": "Rig",
        "children": [
            {"name": "Main Camera", "components": [
                {"type": "engine::Camera"},
                {"type": "engine::CameraBrain", "fields": {
                    "m_defaultBlend": {"m_style": "Linear", "m_time": 0.5},
                    "m_customBlends": [{"m_from": "**ANY CAMERA**", "m_to": "Crashed",
                                        "m_blend": {"m_style": "Cut", "m_time": 0}}],
                    "m_ignoreTimeScale": true}}]},
            {"name": "Car", "id": 7, "position": [0, 0, 12]},
            {"name": "Crashed", "position": [0, 4, 0], "components": [
                {"type": "engine::VirtualCamera", "fields": {
                    "m_priority": 3, "m_lookAt": {"ref": 7}, "m_fieldOfView": 42, "m_followSpace": "TargetLocal"}},
                {"type": "engine::CameraNoise", "fields": {"m_amplitudeGain": 0, "m_frequencyGain": 2, "m_seed": 9}}]}
        ]})");
    // References go through the context: BuildObject makes the tree, ResolveDeferred then fills in
    // links such as m_lookAt to id 7, and only after that does the tree enter the world. The first
    // frame therefore already sees the car.
    engine::LoadContext ctx("CameraContent.json");
    std::string error;
    auto root = engine::Resources::BuildObject(tree, ctx, error);
    ASSERT_NE(root, nullptr) << error;
    ASSERT_TRUE(ctx.ResolveDeferred(error)) << error;
    // Ownership moves into the world here and root is empty afterwards, so the objects are looked
    // up by path from now on.
    world().AddRoot(std::move(root), world().activeScene());
    Frames(1);
    GameObject* main = world().FindByPath("Rig/Main Camera");
    ASSERT_NE(main, nullptr);
    auto* brain = main->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    // The custom entry matches whatever camera comes before "Crashed" and wins over the default. A
    // change to "Other" has no entry and falls back to the default of 0.5 s.
    EXPECT_EQ(brain->BlendFor("Road", "Crashed").m_style, BlendStyle::Cut);
    EXPECT_EQ(brain->BlendFor("Road", "Other").m_time, 0.5f);
    ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera()->name(), "Crashed");
    EXPECT_EQ(main->GetComponent<engine::Camera>()->m_fieldOfView, 42.0f);
    // From the camera at (0, 4, 0) to the car at (0, 0, 12) the direction is (0, -4, 12).
    EXPECT_GT(glm::dot(main->transform().forward(), glm::normalize(glm::vec3(0, -4, 12))), 0.99999f);
}

TEST(EngineSmoothNoise, SmoothBoundedZeroOnTheLatticeAndSeeded) {
    float largest = 0.0f;
    bool seedsDiffer = false;
    // The steps of 0.01 cover x from 0 to 19.99, that is 20 cells, and every hundredth step lands
    // on a whole x.
    for (int i = 0; i < 2000; ++i) {
        const double x = i * 0.01;
        const float v = engine::SmoothNoise::Sample(1, 0, x);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        // Continuous: a step of 0.001 cells moves the value only a little.
        ASSERT_LT(std::abs(engine::SmoothNoise::Sample(1, 0, x + 0.001) - v), 0.01f);
        largest = std::max(largest, std::abs(v));
        seedsDiffer |= std::abs(engine::SmoothNoise::Sample(2, 0, x) - v) > 0.05f;
        if (i % 100 == 0) {
            EXPECT_EQ(v, 0.0f); // whole x: a shake starting at time 0 starts at rest
        }
    }
    // Together with the bounds this rules out a function that just returns 0 or hardly moves.
    EXPECT_GT(largest, 0.3f);
    EXPECT_TRUE(seedsDiffer);
    EXPECT_NE(engine::SmoothNoise::Sample(1, 0, 3.5), engine::SmoothNoise::Sample(1, 1, 3.5)); // channels differ
    EXPECT_EQ(engine::SmoothNoise::Sample(1, 0, std::nan("")), 0.0f);
}

namespace {

// The brain's path over 60 frames of a shaken camera in a fresh world.
std::vector<glm::vec3> ShakenPath(int32_t seed) {
    // The world is local, so every call starts with new objects and a noise clock of its own; the
    // path is returned by value and outlives them.
    engine::World world;
    world.CreateScene("Shake");
    engine::CameraSystem::RegisterTypes();
    engine::CameraSystem::Install(world);
    auto* brain = MakeBrain(BlendStyle::Cut, 0.0f);
    VirtualCamera* cam = MakeCamera("Crashed", glm::vec3(0, 10, 0), Euler(0, 0, 0), 10);
    auto* noise = cam->gameObject().AddComponent<CameraNoise>();
    noise->m_seed = seed;
    noise->m_frequencyGain = 2.0f;
    std::vector<glm::vec3> path;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1.0f / 60.0f);
        path.push_back(brain->Output().position);
    }
    return path;
}

} // namespace

TEST(EngineCameraNoise, SameSeedSameShakeInEveryRun) {
    const auto first = ShakenPath(5);
    EXPECT_EQ(first, ShakenPath(5));
    // Without a second seed the test would also pass for a camera that does not move, since two
    // constant paths are equal.
    EXPECT_NE(first, ShakenPath(6));
}
