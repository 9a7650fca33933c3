/*
 * Forwards each 2-D trigger entry to m_events, with the other collider and its object's name.
 */
#include "framework/gameplay/Components/ExecuteOnTrigger2D.h"

#include "engine/core/GameObject.h"

namespace ZBGameplay {

void ExecuteOnTrigger2D::OnTriggerEnter2D(engine::Collider2D& other) {
    m_events.Invoke(other, other.gameObject().name());
}

} // namespace ZBGameplay
