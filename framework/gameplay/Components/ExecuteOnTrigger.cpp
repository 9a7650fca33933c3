/*
 * Hands an entering collider to code listeners, then its object's name to authored bindings.
 */
#include "framework/gameplay/Components/ExecuteOnTrigger.h"

#include "engine/physics/Collider.h"

namespace ZBGameplay {

void ExecuteOnTrigger::OnTriggerEnter(engine::Collider& other) {
    m_events.Invoke(other, other.gameObject().name());
}

} // namespace ZBGameplay
