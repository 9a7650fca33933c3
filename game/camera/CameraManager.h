#pragma once
// Chooses the shot: seven authored virtual cameras, exactly one of which has priority 1 after every
// Use.../Play... call (the others 0). Aims the escaped-target camera at a fleeing car until it is past
// the patrol car, turns the skid camera towards a skidding car every frame, and shakes the crashed
// camera through its noise gains for a moment after a crash (game time). The crash shot, like the
// skid shot, turns every frame to the middle of the patrol car and the car it hit, so both are seen.

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/Utils/MonoSingleton.h"

class CameraManager : public ZBCore::Utils::MonoSingleton<CameraManager> {
public:
    static constexpr int32_t ACTIVE_CAMERA_PRIORITY = 1;
    static constexpr int32_t INACTIVE_CAMERA_PRIORITY = 0;
    static constexpr float ESCAPED_CAM_FOLLOW_DIST = 5.0f;
    static constexpr float CRASH_IMPULSE_AMPLITUDE = 1.6f;
    static constexpr float CRASH_IMPULSE_FREQUENCY = 2.4f;
    static constexpr float CRASH_IMPULSE_SECONDS = 0.5f;

    static void Reflect(auto& t) {
        t.Field("m_rotatedCamera", &CameraManager::m_rotatedCamera)
            .Field("m_straightCamera", &CameraManager::m_straightCamera)
            .Field("m_rightRotatedCamera", &CameraManager::m_rightRotatedCamera)
            .Field("m_investigationCamera", &CameraManager::m_investigationCamera)
            .Field("m_crashedCamera", &CameraManager::m_crashedCamera)
            .Field("m_escapedTargetCamera", &CameraManager::m_escapedTargetCamera)
            .Field("m_skidCamera", &CameraManager::m_skidCamera)
            .Field("m_shakeDuration", &CameraManager::m_shakeDuration)
            .Field("m_shakeAmplitude", &CameraManager::m_shakeAmplitude)
            .Field("m_shakeFrequency", &CameraManager::m_shakeFrequency)
            .Field("m_crashedCamDist", &CameraManager::m_crashedCamDist)
            .Field("m_crashedCamHeight", &CameraManager::m_crashedCamHeight);
    }

    CameraManager() = default;
    CameraManager(const CameraManager& other);

    void Init() override;
    void Update() override;

    void UseRotatedCamera();
    void UseStraightCamera(engine::GameObject* lookTarget);
    void UseRightRotatedCamera();
    void UseInvestigationCamera(const glm::vec3& position, const glm::quat& rotation);
    void PlayCrashedCamera(engine::GameObject* player);
    void PlayCrashedCamera(const glm::vec3& lookPoint);
    void PlaySimulatedCrashCam();
    // After PlayCrashedCamera: the crash shot frames the patrol car and `hitCar` together, turned to
    // their middle every frame. Nothing unless the crashed camera has the shot.
    void FrameCrash(engine::GameObject* hitCar);
    void PlayEscapedTargetCamera(engine::GameObject* lookTarget);
    void PlaySkidCamera(engine::GameObject* lookTarget);
    void GenerateImpulse() { m_shakeElapsedTime = m_shakeDuration; }
    // A hit's jolt on top of the shake: an impulse on the crashed camera's noise that fades by itself
    // (amplitude and frequency gains, seconds of game time). False without the crashed camera's noise.
    bool ShakeCrashedCamera(float amplitude = CRASH_IMPULSE_AMPLITUDE, float frequency = CRASH_IMPULSE_FREQUENCY,
                            float duration = CRASH_IMPULSE_SECONDS);

    bool usingSkidCamera() const { return m_usingSkidCamera; }
    bool usingCrashedCamera() const { return m_usingCrashedCamera; }
    bool usingEscapedCamera() const { return m_usingEscapedCamera; }
    float shakeTimeLeft() const { return m_shakeElapsedTime; }

    engine::Ref<engine::VirtualCamera> m_rotatedCamera;
    engine::Ref<engine::VirtualCamera> m_straightCamera;
    engine::Ref<engine::VirtualCamera> m_rightRotatedCamera;
    engine::Ref<engine::VirtualCamera> m_investigationCamera;
    engine::Ref<engine::VirtualCamera> m_crashedCamera;
    engine::Ref<engine::VirtualCamera> m_escapedTargetCamera;
    engine::Ref<engine::VirtualCamera> m_skidCamera;
    float m_shakeDuration = 0.3f;
    float m_shakeAmplitude = 1.2f;
    float m_shakeFrequency = 2.0f;
    float m_crashedCamDist = 28.0f;
    float m_crashedCamHeight = 20.0f;

private:
    std::array<engine::VirtualCamera*, 7> Cameras() const;
    void ResetPriorities();
    static void MakeLive(const engine::Ref<engine::VirtualCamera>& camera);
    // Turns `camera` to the middle of `target` and the patrol car, both taken at the road's height.
    static void AimBetween(engine::VirtualCamera* camera, const engine::GameObject* target);

    float m_shakeElapsedTime = 0.0f; // remaining shake time
    bool m_usingSkidCamera = false;
    engine::Ref<engine::GameObject> m_skidCameraTarget;
    bool m_usingEscapedCamera = false;
    // The crash shot is aimed between the patrol car and the car it hit (the interacted car).
    bool m_usingCrashedCamera = false;
    engine::Ref<engine::GameObject> m_crashedCameraTarget;
    engine::Ref<engine::CameraNoise> m_virtualCameraNoise;
};
