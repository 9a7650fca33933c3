#pragma once
// Delivery of animation events and timeline signals: a method called by name on the components of
// one object, through the type registry.

#include <string>

#include "engine/core/Fwd.h"

namespace engine {

// Calls `function` with `argument` on every component of `target` whose registered type has that
// method, in component order. Components added or removed by a receiver take effect next time.
// Returns how many components have the method (0: the caller reports the missing receiver).
int SendAnimationEvent(GameObject& target, const std::string& function, const std::string& argument);

} // namespace engine
