#pragma once
// The particle module's entry points: registers engine::ParticleEmitter and adds the per-frame step.

namespace engine {

class World;

class Particles {
public:
    static void RegisterTypes();
    // One pass in FramePhase::PostLateUpdate (after LateUpdate, so emitters start from where their objects
    // ended the frame); installing twice in one world does nothing.
    static void Install(World& world);
    // Steps every enabled emitter: game time, or real time for those that ask for it.
    static void Step(float deltaTime, float unscaledDeltaTime);
};

} // namespace engine
