/*
 * Ties virtual cameras and brains into one per-frame pass and routes shakes to the cameras being
 * shown. Update settles priority stamps, then refreshes poses, then lets the brains choose and
 * blend; each stage relies on the one before.
 */
#include "engine/camera/CameraSystem.h"

#include <unordered_set>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

void CameraSystem::RegisterTypes() {
    RegisterComponent<VirtualCamera>("engine::VirtualCamera");
    RegisterComponent<CameraNoise>("engine::CameraNoise");
    RegisterComponent<CameraBrain>("engine::CameraBrain");
}

void CameraSystem::Install(World& world) {
    // World ids are never reused, so a remembered id cannot block a later world.
    static std::unordered_set<uint64_t> s_installed;
    // The insert reports false for an id already present, which makes a repeated Install on the
    // same world do nothing.
    if (!s_installed.insert(world.id()).second) {
        return;
    }
    world.AddSystem(FramePhase::PostLateUpdate, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void CameraSystem::Update(float deltaTime, float unscaledDeltaTime) {
    VirtualCamera::NoticePriorityChanges();
    // Cameras that are not live are updated too, so a brain can switch to one, or blend away from
    // one, with a pose from this frame.
    for (VirtualCamera* camera : VirtualCamera::Enabled()) {
        camera->UpdateState(deltaTime);
    }
    for (CameraBrain* brain : CameraBrain::Enabled()) {
        brain->Tick(deltaTime, unscaledDeltaTime);
    }
}

bool CameraSystem::Shake(float amplitude, float frequency, float duration) {
    bool shaken = false;
    for (CameraBrain* brain : CameraBrain::Enabled()) {
        VirtualCamera* live = brain->ActiveVirtualCamera();
        CameraNoise* noise = live != nullptr ? live->GetComponent<CameraNoise>() : nullptr;
        if (noise != nullptr && noise->isActiveAndEnabled()) {
            // Two brains showing the same camera do not double the shake: the second call meets an
            // unfaded impulse and keeps the same maxima.
            noise->AddImpulse(amplitude, frequency, duration);
            shaken = true;
        }
    }
    return shaken;
}

} // namespace engine
