/*
 * Drives a camera rig of seven virtual cameras and checks which one is live, where it stands and
 * what it looks at. The fixture builds the rig as one object with a child per camera, wires the
 * children into the manager's fields and adds a player, whose position the crash and skid shots
 * use for their aim. Tests request a shot, move objects, advance frames and then read camera
 * priorities, transforms and noise gains. A shot is live through its priority alone, so the index
 * order of the camera array is shared by the set-up and every check.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "game/camera/CameraManager.h"
#include "tests/game/actors/RoadFixture.h"

using actors_tests::RoadFixture;

namespace {

class ActorsCameraRig : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        auto rigObject = engine::GameObject::CreateDetached("CameraRig");
        auto* rig = rigObject->AddComponent<CameraManager>();
        // The order here fixes the indices used throughout: 0 rotated, 1 straight, 2 right
        // rotated, 3 investigation, 4 crashed, 5 escaped target, 6 skid. Reordering the names
        // without the assignments below would make Live() report the wrong shot.
        const char* names[] = {"Rotated", "Straight",      "RightRotated", "Investigation",
                               "Crashed", "EscapedTarget", "Skid"};
        for (int i = 0; i < 7; ++i) {
            engine::GameObject* cam = rigObject->AdoptChild(engine::GameObject::CreateDetached(names[i]));
            m_cams[static_cast<size_t>(i)] = cam->AddComponent<engine::VirtualCamera>();
        }
        // The noise sits on the crashed camera's object, so the shake tests read its gains there.
        m_noise = m_cams[4]->gameObject().AddComponent<engine::CameraNoise>();
        rig->m_rotatedCamera = m_cams[0];
        rig->m_straightCamera = m_cams[1];
        rig->m_rightRotatedCamera = m_cams[2];
        rig->m_investigationCamera = m_cams[3];
        rig->m_crashedCamera = m_cams[4];
        rig->m_escapedTargetCamera = m_cams[5];
        rig->m_skidCamera = m_cams[6];
        // These two positions are repeated as literals in the tests: the simulated crash shot is
        // measured from the rotated camera's place, and the skid aim from the skid camera's.
        m_cams[0]->transform().SetPosition(glm::vec3(-10.0f, 5.0f, -10.0f));
        m_cams[6]->transform().SetPosition(glm::vec3(-20.0f, 4.0f, 0.0f));
        m_world->AddRoot(std::move(rigObject), m_world->activeScene());
        // Read only after the rig has joined the world; the assertion then proves that the
        // instance under test is the one wired above.
        m_rig = CameraManager::Instance();
        ASSERT_EQ(m_rig, rig);
        // The patrol car's place (-6, 0, 0) is the second point in every midpoint the tests below
        // compute.
        AddPlayer(glm::vec3(-6.0f, 0.0f, 0.0f));
        Frames(1);
    }

    // Index of the one camera at priority 1; -1 unless exactly one is.
    int Live() const {
        // -1 stands for both "none found yet" and the failure result, so finding a second active
        // camera returns it at once.
        int live = -1;
        for (size_t i = 0; i < m_cams.size(); ++i) {
            if (m_cams[i]->priority() == CameraManager::ACTIVE_CAMERA_PRIORITY) {
                if (live != -1) {
                    return -1;
                }
                live = static_cast<int>(i);
            } else if (m_cams[i]->priority() != CameraManager::INACTIVE_CAMERA_PRIORITY) {
                // A priority that is neither the active nor the inactive value also fails, which
                // catches a camera left at some in-between setting.
                return -1;
            }
        }
        return live;
    }

    std::array<engine::VirtualCamera*, 7> m_cams{};
    engine::CameraNoise* m_noise = nullptr;
    CameraManager* m_rig = nullptr;
};

} // namespace

// The shots are requested back to back without a reset, so each check also proves that the
// previous camera was switched off. No frame is advanced: priorities, look-at targets and flags
// have to change within the call.
TEST_F(ActorsCameraRig, EveryShotLeavesExactlyOneCameraLive) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    m_rig->UseRotatedCamera();
    EXPECT_EQ(Live(), 0);
    m_rig->UseStraightCamera(target);
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(m_cams[1]->m_lookAt.Get(), target);
    m_rig->UseRightRotatedCamera();
    EXPECT_EQ(Live(), 2);
    m_rig->PlayCrashedCamera(target);
    EXPECT_EQ(Live(), 4);
    EXPECT_EQ(m_cams[4]->m_lookAt.Get(), target);
    // After a crash shot the investigation view is the only live one, at its pose.
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    m_rig->UseInvestigationCamera(glm::vec3(1.0f, 2.0f, 3.0f), turn);
    EXPECT_EQ(Live(), 3);
    EXPECT_NEAR(glm::distance(m_cams[3]->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    m_rig->PlayEscapedTargetCamera(target);
    EXPECT_EQ(Live(), 5);
    EXPECT_TRUE(m_rig->usingEscapedCamera());
    // Requested straight after the escape shot, so the escape flag is still set when this call
    // begins and has to be cleared by it.
    m_rig->PlaySkidCamera(target);
    EXPECT_EQ(Live(), 6);
    EXPECT_TRUE(m_rig->usingSkidCamera());
    EXPECT_FALSE(m_rig->usingEscapedCamera()) << "every shot resets both aiming flags first";
    m_rig->UseRotatedCamera();
    EXPECT_FALSE(m_rig->usingSkidCamera());
}

// The direction from the roadside camera to the player is (4, -5, 10) normalised, about (0.337,
// -0.421, 0.842). Going back 28 units along it and up 20 gives roughly (-19.43, 36.79, -33.58).
// The camera keeps that original direction rather than re-aiming at the player from its raised
// place.
TEST_F(ActorsCameraRig, SimulatedCrashShotStandsBackFromTheRoadsideCamera) {
    m_rig->PlaySimulatedCrashCam();
    EXPECT_EQ(Live(), 4);
    const glm::vec3 roadside(-10.0f, 5.0f, -10.0f);
    const glm::vec3 d = glm::normalize(glm::vec3(-6.0f, 0.0f, 0.0f) - roadside);
    const glm::vec3 expected = roadside - d * 28.0f + glm::vec3(0.0f, 20.0f, 0.0f);
    EXPECT_NEAR(glm::distance(m_cams[4]->transform().position(), expected), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(m_cams[4]->transform().forward(), d), 1.0f, 1e-4f);
}

// The second request comes after 0.15 s, when 0.15 s of the first is left. If it did not restart
// the time, the gain would be zero by the second of the two following frames; instead it holds for
// both and drops on the third.
TEST_F(ActorsCameraRig, ShakeDrivesTheNoiseGainsForItsDurationFromTheLastRequest) {
    Frames(2, 0.05f);
    EXPECT_FLOAT_EQ(m_noise->m_amplitudeGain, 0.0f) << "quiet until a crash";
    // 0.15 s frames: 0.3 s of shake is exactly two frames.
    m_rig->GenerateImpulse();
    Frames(1, 0.15f);
    EXPECT_FLOAT_EQ(m_noise->m_amplitudeGain, 1.2f);
    EXPECT_FLOAT_EQ(m_noise->m_frequencyGain, 2.0f);
    m_rig->GenerateImpulse(); // asked again: 0.3 s from here
    Frames(2, 0.15f);
    EXPECT_FLOAT_EQ(m_noise->m_amplitudeGain, 1.2f);
    Frames(1, 0.15f);
    EXPECT_FLOAT_EQ(m_noise->m_amplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(m_rig->shakeTimeLeft(), 0.0f);
}

// The player stands at z = 0 and the car flees towards negative z, so the limit lies at z = -5. At
// -4.9 the look-at is kept; at -5.1 it is dropped together with the flag, while the priority stays
// active.
TEST_F(ActorsCameraRig, EscapedCarIsTrackedUntilItIsFiveUnitsPastThePatrolCar) {
    engine::GameObject* car = engine::GameObject::Create("Fleeing");
    car->transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    m_rig->PlayEscapedTargetCamera(car);
    car->transform().SetPosition(glm::vec3(0.0f, 0.0f, -4.9f));
    Frames(1);
    EXPECT_EQ(m_cams[5]->m_lookAt.Get(), car);
    car->transform().SetPosition(glm::vec3(0.0f, 0.0f, -5.1f));
    Frames(1);
    EXPECT_EQ(m_cams[5]->m_lookAt.Get(), nullptr);
    EXPECT_FALSE(m_rig->usingEscapedCamera());
    EXPECT_EQ(Live(), 5) << "the shot holds still";
}

TEST_F(ActorsCameraRig, SkidCameraTurnsTowardsTheMidpointOnTheGround) {
    engine::GameObject* car = engine::GameObject::Create("Skidding");
    car->transform().SetPosition(glm::vec3(4.0f, 1.5f, 20.0f));
    m_rig->PlaySkidCamera(car);
    Frames(1);
    // The car's height of 1.5 is left out of the midpoint: (4, 0, 20) and (-6, 0, 0) give (-1, 0,
    // 10).
    const glm::vec3 mid = (glm::vec3(4.0f, 0.0f, 20.0f) + glm::vec3(-6.0f, 0.0f, 0.0f)) * 0.5f;
    const glm::vec3 want = glm::normalize(mid - glm::vec3(-20.0f, 4.0f, 0.0f));
    EXPECT_NEAR(glm::dot(m_cams[6]->transform().forward(), want), 1.0f, 1e-4f);
    // The second position moves the midpoint to (1, 0, 5), which shows that the aim is renewed
    // each frame and not fixed when the shot starts.
    car->transform().SetPosition(glm::vec3(8.0f, 0.0f, 10.0f));
    Frames(1);
    const glm::vec3 mid2 = (glm::vec3(8.0f, 0.0f, 10.0f) + glm::vec3(-6.0f, 0.0f, 0.0f)) * 0.5f;
    EXPECT_NEAR(glm::dot(m_cams[6]->transform().forward(), glm::normalize(mid2 - glm::vec3(-20.0f, 4.0f, 0.0f))), 1.0f,
                1e-4f);
}

TEST_F(ActorsCameraRig, CrashShotTurnsToTheMiddleOfBothCarsUntilAnotherShotIsAskedFor) {
    engine::GameObject* hit = engine::GameObject::Create("HitCar");
    hit->transform().SetPosition(glm::vec3(2.0f, 1.0f, 8.0f));
    m_cams[4]->transform().SetPosition(glm::vec3(-15.0f, 14.0f, -27.0f));
    // Gives the cosine between the camera's forward and the direction to the ground midpoint, so 1
    // means exactly on target. The camera's position is written in as a literal, which relies on
    // the crash shot turning without moving.
    auto aimedAtMiddle = [&](const glm::vec3& car) {
        const glm::vec3 mid = (glm::vec3(car.x, 0.0f, car.z) + glm::vec3(-6.0f, 0.0f, 0.0f)) * 0.5f;
        return glm::dot(m_cams[4]->transform().forward(), glm::normalize(mid - glm::vec3(-15.0f, 14.0f, -27.0f)));
    };

    // Only the live crash shot is framed.
    m_rig->FrameCrash(hit);
    EXPECT_FALSE(m_rig->usingCrashedCamera());

    engine::GameObject* player = engine::GameObject::Create("Patrol");
    m_rig->PlayCrashedCamera(player);
    // PlayCrashedCamera has set the player as look-at; framing has to clear it, or two aims would
    // compete for the same camera.
    m_rig->FrameCrash(hit);
    EXPECT_EQ(Live(), 4);
    EXPECT_TRUE(m_rig->usingCrashedCamera());
    EXPECT_EQ(m_cams[4]->m_lookAt.Get(), nullptr) << "the aim replaces the look-at";
    EXPECT_NEAR(aimedAtMiddle(glm::vec3(2.0f, 1.0f, 8.0f)), 1.0f, 1e-4f) << "framed at once";

    // The knocked car slides on: the shot keeps both in view, and the shake still runs.
    m_rig->ShakeCrashedCamera();
    // The midpoint shifts from (-2, 0, 4) to (1.5, 0, 1.5), with the car's height again ignored.
    hit->transform().SetPosition(glm::vec3(9.0f, 0.5f, 3.0f));
    Frames(1);
    EXPECT_NEAR(aimedAtMiddle(glm::vec3(9.0f, 0.5f, 3.0f)), 1.0f, 1e-4f);
    EXPECT_GT(m_noise->amplitudeGain(), 0.0f);

    // The direction is saved before the shot changes, because the car then moves far away and a
    // camera still following it would turn visibly from this value.
    const glm::vec3 held = m_cams[4]->transform().forward();
    m_rig->UseInvestigationCamera(glm::vec3(1.0f, 2.0f, 3.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(m_rig->usingCrashedCamera());
    hit->transform().SetPosition(glm::vec3(-20.0f, 0.0f, 40.0f));
    Frames(1);
    EXPECT_NEAR(glm::dot(m_cams[4]->transform().forward(), held), 1.0f, 1e-5f) << "no longer turned";
}
