/*
 * Reaches the other collider's object and transform through the stored collider, giving null when
 * none is set.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

GameObject* Collision::gameObject() const { return m_collider != nullptr ? &m_collider->gameObject() : nullptr; }

Transform* Collision::transform() const { return m_collider != nullptr ? &m_collider->transform() : nullptr; }

}  // namespace engine
