#pragma once
// A roadside bay marker: the bay of one lane for the patrol car (PLAYER) or for the stopped car (AI).
// Registers with the bay registry when created, leaves it when destroyed. Lane -1 means "not set"
// and never matches a lookup.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "game/GameEnums.h"

class PullOverPoint : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_lane", &PullOverPoint::m_lane).Field("m_charType", &PullOverPoint::m_charType);
    }

    void Awake() override;
    void OnDestroy() override;
    CharacterType CharType() const { return m_charType; }
    int32_t GetLane() const { return m_lane; }
    glm::vec3 GetPos() const { return transform().position(); }

    int32_t m_lane = -1;
    CharacterType m_charType = CharacterType::PLAYER;
};
