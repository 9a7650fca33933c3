#pragma once
// The marker that points out the first car of the game. The game manager hands it each car that may
// be that car; the marker decides whether this round shows it. ui/ implements it (TargetCarUI); the
// game scene's content references it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class TargetCarMarker : public engine::Component {
public:
    // Follows `car` when no car is followed yet and this is the first round of the first level.
    // `canStillScan` answers whether the car's scan is still to come (empty: always).
    virtual void FollowCar(engine::GameObject* car, std::function<bool()> canStillScan = {}) = 0;
};
