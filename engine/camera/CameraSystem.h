#pragma once
// The per-frame camera pass: after LateUpdate, every enabled virtual camera recomputes its pose, then
// every enabled CameraBrain picks, blends and writes. Virtual cameras update on game time.

namespace engine {

class World;

class CameraSystem {
public:
    // Registers VirtualCamera, CameraNoise and CameraBrain with the content registry.
    static void RegisterTypes();
    // Adds the camera pass to `world` in FramePhase::PostLateUpdate (once per world).
    static void Install(World& world);
    // One pass with these deltas (seconds); what the installed system runs each frame.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Screen shake on an impact: an impulse (CameraNoise::AddImpulse) on the noise of the camera each
    // brain shows now. Returns false when no live camera has an enabled noise component.
    static bool Shake(float amplitude, float frequency, float duration);
};

} // namespace engine
