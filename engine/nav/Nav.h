#pragma once
// The navigation module's entry points: NavAgent in the component registry, and the per-world
// system that advances every enabled agent once a frame in the Animation phase (scaled time).

#include "engine/core/Fwd.h"

namespace engine {

class NavAgent;

class Nav {
public:
    static void RegisterTypes();
    // Adds the agents' system to `world` (once) and takes in the agents already enabled.
    static void Install(World& world);

    // Called by the agents when enabled / disabled; no-ops in a world without navigation.
    static void AddAgent(NavAgent& agent);
    static void RemoveAgent(NavAgent& agent);
};

}  // namespace engine
