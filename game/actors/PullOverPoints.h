#pragma once
// The registry of roadside bays, in registration order (neither sorted nor de-duplicated).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

class PullOverPoint;

class PullOverPoints : public engine::Component {
public:
    void Register(PullOverPoint* point);
    void UnRegister(PullOverPoint* point);
    // The bay of that type and lane; the one registered last when several match; the origin, silently,
    // when none does.
    glm::vec3 GetPullOverPointForLane(CharacterType charType, int32_t lane) const;

private:
    std::vector<engine::Ref<PullOverPoint>> m_pullOverPoints;
};
