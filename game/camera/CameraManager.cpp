/*
 * Switches between virtual cameras by priority and keeps some of them aimed while they are live.
 * Each switch first runs ResetPriorities, which lowers every camera and clears the tracking flags,
 * then MakeLive raises one; a shot that needs tracking sets its flag after that. Update reads the
 * flags to turn or release the camera, and separately feeds the shake to the crashed camera's
 * noise, which Init must have found first.
 */
#include "game/camera/CameraManager.h"

#include "engine/time/Time.h"
#include "game/session/RoadSession.h"

// Copies the camera references and the tuning values only. The shake timer, tracking flags,
// targets and noise reference start at their defaults, so a copy has no shot in progress and needs
// its own Init.
CameraManager::CameraManager(const CameraManager& other)
    : MonoSingleton<CameraManager>(other), m_rotatedCamera(other.m_rotatedCamera),
      m_straightCamera(other.m_straightCamera), m_rightRotatedCamera(other.m_rightRotatedCamera),
      m_investigationCamera(other.m_investigationCamera), m_crashedCamera(other.m_crashedCamera),
      m_escapedTargetCamera(other.m_escapedTargetCamera), m_skidCamera(other.m_skidCamera),
      m_shakeDuration(other.m_shakeDuration), m_shakeAmplitude(other.m_shakeAmplitude),
      m_shakeFrequency(other.m_shakeFrequency), m_crashedCamDist(other.m_crashedCamDist),
      m_crashedCamHeight(other.m_crashedCamHeight) {}

void CameraManager::Init() {
    if (engine::VirtualCamera* crashed = m_crashedCamera.Get()) {
        // Looked up once and kept. Without the crashed camera or its noise the reference stays
        // empty, and both kinds of shake are skipped.
        m_virtualCameraNoise = crashed->GetComponent<engine::CameraNoise>();
    }
}

std::array<engine::VirtualCamera*, 7> CameraManager::Cameras() const {
    return {m_rotatedCamera.Get(), m_straightCamera.Get(),      m_rightRotatedCamera.Get(), m_investigationCamera.Get(),
            m_crashedCamera.Get(), m_escapedTargetCamera.Get(), m_skidCamera.Get()};
}

void CameraManager::ResetPriorities() {
    for (engine::VirtualCamera* camera : Cameras()) {
        if (camera != nullptr) {
            camera->SetPriority(INACTIVE_CAMERA_PRIORITY);
        }
    }
    // Clearing the flags stops Update from aiming for the previous shot. Callers that track must
    // therefore set their flag after this call, or it is lost.
    m_usingSkidCamera = false;
    m_usingEscapedCamera = false;
    m_usingCrashedCamera = false;
}

void CameraManager::MakeLive(const engine::Ref<engine::VirtualCamera>& camera) {
    if (engine::VirtualCamera* c = camera.Get()) {
        c->SetPriority(ACTIVE_CAMERA_PRIORITY);
    }
}

void CameraManager::UseRotatedCamera() {
    ResetPriorities();
    MakeLive(m_rotatedCamera);
}

void CameraManager::UseStraightCamera(engine::GameObject* lookTarget) {
    ResetPriorities();
    if (engine::VirtualCamera* c = m_straightCamera.Get()) {
        c->m_lookAt = lookTarget;
    }
    MakeLive(m_straightCamera);
}

void CameraManager::UseRightRotatedCamera() {
    ResetPriorities();
    MakeLive(m_rightRotatedCamera);
}

void CameraManager::UseInvestigationCamera(const glm::vec3& position, const glm::quat& rotation) {
    ResetPriorities();
    if (engine::VirtualCamera* c = m_investigationCamera.Get()) {
        c->transform().SetPosition(position);
        c->transform().SetRotation(rotation);
    }
    MakeLive(m_investigationCamera);
}

void CameraManager::PlayCrashedCamera(engine::GameObject* player) {
    ResetPriorities();
    if (engine::VirtualCamera* c = m_crashedCamera.Get()) {
        c->m_lookAt = player;
    }
    MakeLive(m_crashedCamera);
}

void CameraManager::FrameCrash(engine::GameObject* hitCar) {
    engine::VirtualCamera* crashed = m_crashedCamera.Get();
    // The priority tells whether the crash shot is live, so a late call cannot pull the aim from a
    // shot that has since replaced it.
    if (crashed == nullptr || hitCar == nullptr || crashed->priority() != ACTIVE_CAMERA_PRIORITY) {
        return;
    }
    // The look-at gives way to the aim between the two cars (Update keeps it).
    crashed->m_lookAt = nullptr;
    m_crashedCameraTarget = hitCar;
    m_usingCrashedCamera = true;
    // Aims at once rather than waiting for the next Update.
    AimBetween(crashed, hitCar);
}

void CameraManager::AimBetween(engine::VirtualCamera* camera, const engine::GameObject* target) {
    if (camera == nullptr || target == nullptr) {
        return;
    }
    glm::vec3 car = target->transform().position();
    glm::vec3 player = RoadSession::Get().GetPlayerPosition();
    // Only the two cars are flattened; the camera keeps its height and so looks down. Car (2, 0.5,
    // 10) and player (0, 0.3, 0) give the middle (1, 0, 5); from a camera at (1, 6, -3) the offset
    // is (0, -6, 8), and forward becomes (0, -0.6, 0.8).
    car.y = 0.0f;
    player.y = 0.0f;
    const glm::vec3 toMid = (car + player) * 0.5f - camera->transform().position();
    // A zero vector cannot be normalized, so a camera exactly on the middle keeps its present
    // direction.
    if (glm::length(toMid) > 0.0f) {
        camera->transform().SetForward(glm::normalize(toMid));
    }
}

void CameraManager::PlayCrashedCamera(const glm::vec3& lookPoint) {
    ResetPriorities();
    engine::VirtualCamera* crashed = m_crashedCamera.Get();
    engine::VirtualCamera* roadside = m_rotatedCamera.Get();
    if (crashed != nullptr && roadside != nullptr) {
        const glm::vec3 from = roadside->transform().position();
        const glm::vec3 offset = lookPoint - from;
        const glm::vec3 d = glm::length(offset) > 0.0f ? glm::normalize(offset) : glm::vec3(0.0f, 0.0f, 1.0f);
        // A look-at target would turn the shot away from the direction we give it.
        crashed->m_lookAt = nullptr;
        // Backs away from the roadside camera along the line of sight, then rises. With that
        // camera at (0, 3, 0), a look point of (0, 3, 10) and the default 28 and 20, the shot
        // stands at (0, 23, -28) and faces +z, parallel to the line of sight rather than at the
        // point itself.
        crashed->transform().SetPosition(from - d * m_crashedCamDist +
                                         glm::vec3(0.0f, 1.0f, 0.0f) * m_crashedCamHeight);
        crashed->transform().SetForward(d);
    }
    MakeLive(m_crashedCamera);
}

void CameraManager::PlaySimulatedCrashCam() {
    PlayCrashedCamera(RoadSession::Get().GetPlayerPosition());
}

void CameraManager::PlayEscapedTargetCamera(engine::GameObject* lookTarget) {
    ResetPriorities();
    MakeLive(m_escapedTargetCamera);
    if (engine::VirtualCamera* c = m_escapedTargetCamera.Get()) {
        c->m_lookAt = lookTarget;
    }
    m_usingEscapedCamera = true;
}

void CameraManager::PlaySkidCamera(engine::GameObject* lookTarget) {
    ResetPriorities();
    MakeLive(m_skidCamera);
    m_skidCameraTarget = lookTarget;
    m_usingSkidCamera = true;
}

void CameraManager::Update() {
    engine::VirtualCamera* escaped = m_escapedTargetCamera.Get();
    if (m_usingEscapedCamera && escaped != nullptr && escaped->m_lookAt) {
        const float playerZ = RoadSession::Get().GetPlayerPosition().z;
        // Cars ahead lie towards smaller z. With the player at z 20 the target is released once
        // its z drops below 15; the camera then keeps its priority but follows nothing.
        if (escaped->m_lookAt->transform().position().z < playerZ - ESCAPED_CAM_FOLLOW_DIST) {
            escaped->m_lookAt = nullptr;
            m_usingEscapedCamera = false;
        }
    } else if (m_usingSkidCamera) {
        AimBetween(m_skidCamera.Get(), m_skidCameraTarget.Get());
    } else if (m_usingCrashedCamera) {
        AimBetween(m_crashedCamera.Get(), m_crashedCameraTarget.Get());
    }
    engine::CameraNoise* noise = m_virtualCameraNoise.Get();
    if (m_crashedCamera && noise != nullptr) {
        // The gains are applied before the time is subtracted, so the timer may dip below zero.
        // With 0.25 s frames a 0.3 s shake goes to 0.05, then -0.2, and the third update silences
        // the noise and sets the timer back to 0.
        if (m_shakeElapsedTime > 0.0f) {
            noise->m_amplitudeGain = m_shakeAmplitude;
            noise->m_frequencyGain = m_shakeFrequency;
            m_shakeElapsedTime -= engine::Time::deltaTime();
        } else {
            noise->m_amplitudeGain = 0.0f;
            m_shakeElapsedTime = 0.0f;
        }
    }
}

bool CameraManager::ShakeCrashedCamera(float amplitude, float frequency, float duration) {
    engine::CameraNoise* noise = m_virtualCameraNoise.Get();
    if (noise == nullptr) {
        return false;
    }
    // Bypasses m_shakeElapsedTime, so shakeTimeLeft() does not count this jolt.
    noise->AddImpulse(amplitude, frequency, duration);
    return true;
}
