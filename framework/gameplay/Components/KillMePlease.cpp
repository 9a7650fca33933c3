/*
 * Asks the current world to destroy the object after m_killTime, from Awake or from Start as
 * m_onAwake selects.
 */
#include "framework/gameplay/Components/KillMePlease.h"

#include "engine/core/World.h"

namespace ZBGameplay {

void KillMePlease::Awake() {
    if (m_onAwake) {
        engine::World::Current()->Destroy(&gameObject(), m_killTime);
    }
}

void KillMePlease::Start() {
    if (!m_onAwake) {
        engine::World::Current()->Destroy(&gameObject(), m_killTime);
    }
}

} // namespace ZBGameplay
