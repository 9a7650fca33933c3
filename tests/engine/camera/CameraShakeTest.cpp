// Screen shake as an impulse on the camera noise: it adds to the gains, fades out by itself on game time,
// does not pile up when impacts repeat, and CameraSystem::Shake reaches only the camera being shown.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "tests/engine/camera/CameraTestSupport.h"

using camera_test::MakeBrain;
using camera_test::MakeCamera;
using engine::BlendStyle;
using engine::CameraNoise;
using engine::Euler;
using engine::VirtualCamera;

namespace {

// Gives the tests a noise component that stays silent until an impulse arrives.
class EngineCameraShake : public camera_test::CameraWorld {
protected:
    // The time scale is set through a static call, not on the test's world, and one test leaves it
    // at 0. Without this reset the frozen scale would stay behind when that test ends.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        CameraWorld::TearDown();
    }
    // With a base amplitude gain of 0, what moves the camera comes from an impulse. The z
    // amplitude is 0, so the offset stays in the xy plane, at most 0.3 times the gain on either
    // axis.
    CameraNoise* QuietNoise(VirtualCamera* camera) {
        auto* noise = camera->gameObject().AddComponent<CameraNoise>();
        noise->m_amplitudeGain = 0.0f;
        noise->m_frequencyGain = 1.0f;
        noise->m_positionAmplitude = glm::vec3(0.3f, 0.3f, 0.0f);
        return noise;
    }
};

} // namespace

TEST_F(EngineCameraShake, AnImpulseShakesThenFadesToTheExactPose) {
    auto* brain = MakeBrain(BlendStyle::Cut, 0.0f);
    VirtualCamera* cam = MakeCamera("Crashed", glm::vec3(0, 10, 0), Euler(0, 0, 0), 10);
    CameraNoise* noise = QuietNoise(cam);
    Frames(1);
    ASSERT_EQ(brain->Output().position, glm::vec3(0, 10, 0));

    noise->AddImpulse(1.2f, 2.0f, 0.4f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 1.2f);
    EXPECT_FLOAT_EQ(noise->frequencyGain(), 3.0f) << "added to the gain of 1";
    float largest = 0.0f;
    for (int frame = 0; frame < 12; ++frame) { // 0.2 s of 0.4
        Frames(1);
        largest = std::max(largest, glm::length(brain->Output().position - glm::vec3(0, 10, 0)));
    }
    EXPECT_GT(largest, 0.02f) << "it shakes";
    // Both axes at their peak give a length of 0.3 * 1.2 * sqrt(2), about 0.51.
    EXPECT_LE(largest, 0.3f * 1.2f * std::sqrt(2.0f) + 1e-4f) << "within the profile times the gain";
    // The fade is the square of the share of time left: 0.2 s of 0.4 s is 0.5, squared 0.25, so
    // the gain is 0.3.
    EXPECT_NEAR(noise->amplitudeGain(), 1.2f * 0.25f, 1e-3f) << "half-way: a quarter left";
    EXPECT_TRUE(noise->IsShaking());
    Frames(12);
    EXPECT_FALSE(noise->IsShaking());
    EXPECT_EQ(noise->amplitudeGain(), 0.0f);
    EXPECT_EQ(noise->frequencyGain(), 1.0f);
    Frames(1);
    EXPECT_EQ(brain->Output().position, glm::vec3(0, 10, 0)) << "back to the exact pose";
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 10, 0)) << "never written back";
}

TEST_F(EngineCameraShake, RepeatedImpactsKeepTheStrongestAndFrozenTimeHoldsTheShake) {
    VirtualCamera* cam = MakeCamera("Crashed", glm::vec3(0), Euler(0, 0, 0), 10);
    CameraNoise* noise = QuietNoise(cam);
    noise->m_amplitudeGain = 0.5f; // a rig's own gain stays underneath
    noise->AddImpulse(1.0f, 0.0f, 0.5f);
    // Hits come 0.05 s apart, well inside the 0.5 s fade, and must bring the gain back to 0.5 +
    // 1.0 instead of climbing.
    for (int hit = 0; hit < 10; ++hit) {
        Frames(3);
        noise->AddImpulse(1.0f, 0.0f, 0.5f);
        EXPECT_LE(noise->amplitudeGain(), 1.5f + 1e-6f) << "hit " << hit;
    }
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 1.5f);
    noise->AddImpulse(2.0f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 2.5f) << "a stronger hit takes over";
    Frames(3); // 0.05 s: the remaining time is the longer one, 0.5 s
    // 0.45 s of 0.5 s is 0.9, so the gain is 0.5 + 2 * 0.81 = 2.12. Had the hit's own 0.1 s
    // replaced the longer time, it would be 1.0.
    EXPECT_NEAR(noise->amplitudeGain(), 0.5f + 2.0f * 0.9f * 0.9f, 1e-3f);

    engine::Time::SetTimeScale(0.0f);
    const float held = noise->amplitudeGain();
    const double noiseTime = noise->noiseTime();
    Frames(30);
    EXPECT_EQ(noise->amplitudeGain(), held);
    EXPECT_EQ(noise->noiseTime(), noiseTime);

    // NAN fails ordered comparisons, so a plain test for a duration <= 0 would let it through.
    for (float bad : {0.0f, -1.0f, NAN}) {
        CameraNoise fresh;
        fresh.m_amplitudeGain = 0.0f;
        fresh.AddImpulse(1.0f, 1.0f, bad);
        EXPECT_FALSE(fresh.IsShaking()) << bad;
        EXPECT_TRUE(fresh.IsSilent());
    }
}

TEST_F(EngineCameraShake, ShakeReachesOnlyTheLiveCamera) {
    MakeBrain(BlendStyle::Cut, 0.0f);
    VirtualCamera* live = MakeCamera("Live", glm::vec3(0), Euler(0, 0, 0), 10);
    VirtualCamera* other = MakeCamera("Other", glm::vec3(5, 0, 0), Euler(0, 0, 0), 1);
    EXPECT_FALSE(engine::CameraSystem::Shake(1.0f, 1.0f, 0.3f)) << "before anything is live";
    Frames(1);
    EXPECT_FALSE(engine::CameraSystem::Shake(1.0f, 1.0f, 0.3f)) << "the live camera has no noise";
    // No frame runs between adding the noise and calling Shake, so the component has to be found
    // at the time of the call.
    CameraNoise* liveNoise = QuietNoise(live);
    CameraNoise* otherNoise = QuietNoise(other);
    EXPECT_TRUE(engine::CameraSystem::Shake(1.0f, 1.0f, 0.3f));
    EXPECT_TRUE(liveNoise->IsShaking());
    EXPECT_FALSE(otherNoise->IsShaking());
}
