#pragma once
// The marker of one lane: where a car of that lane enters the road. Registers itself with the lane
// table when created and leaves it when destroyed.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class CarSpawn : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_laneIdx", &CarSpawn::m_laneIdx); }

    void Awake() override;
    void OnDestroy() override;
    glm::vec3 GetPosition() const;
    int32_t laneIdx() const { return m_laneIdx; }

    int32_t m_laneIdx = 0;

private:
    bool m_registered = false; // only a marker that took its lane gives it back
};
