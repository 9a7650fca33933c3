#pragma once
// Where a character stands at the start of a round (the patrol car stands at the PLAYER point).
// Registers with the start-point registry when created, leaves it when destroyed.

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "game/GameEnums.h"

class SpawnPoint : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_characterID", &SpawnPoint::m_characterID); }

    void Awake() override;
    void OnDestroy() override;
    CharacterID characterID() const { return m_characterID; }
    glm::vec3 GetPosition() const { return transform().position(); }
    glm::vec3 GetForward() const { return transform().forward(); }

    CharacterID m_characterID = CharacterID::PLAYER;
};
