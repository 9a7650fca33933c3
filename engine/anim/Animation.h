#pragma once
// The animation module's entry points: type registration, and the per-frame system that advances
// every enabled animator and timeline player of a world in FramePhase::Animation (after routines,
// before LateUpdate), by scaled or unscaled time as each one asks.

#include "engine/core/Fwd.h"

namespace engine {

class Animator;
class TimelinePlayer;

class Animation {
public:
    // engine::Animator and engine::TimelinePlayer.
    static void RegisterTypes();
    // Adds the per-frame system to `world` (once per world).
    static void Install(World& world);
    // One frame of the system: animators in the order they were enabled, then timeline players.
    static void Step(World& world);

    // Called by the components when they are enabled and disabled.
    static void Track(Animator& animator);
    static void Untrack(Animator& animator);
    static void Track(TimelinePlayer& player);
    static void Untrack(TimelinePlayer& player);
};

} // namespace engine
