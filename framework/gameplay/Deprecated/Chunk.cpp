/*
 * Turns the authored end point and forward by the object's rotation alone, adding neither position
 * nor scale; cleanup destroys the whole owning object.
 */
#include "framework/gameplay/Deprecated/Chunk.h"

#include "engine/core/World.h"

namespace ZBGameplayDeprecated {

glm::vec3 Chunk::EndPoint() const {
    return transform().rotation() * m_endPoint;
}

glm::vec3 Chunk::EndPointForward() const {
    return transform().rotation() * m_endPointForward;
}

void Chunk::HandleCleanChunks() {
    engine::World::Current()->Destroy(&gameObject());
}

} // namespace ZBGameplayDeprecated
