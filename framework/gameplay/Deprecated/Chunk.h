#pragma once
// Deprecated: a piece of an endless track that knew where the next piece attaches. Kept for old content.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace ZBGameplayDeprecated {

class Chunk : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_endPoint", &Chunk::m_endPoint)
            .Field("m_endPointForward", &Chunk::m_endPointForward)
            .Field("m_helperLinesOffset", &Chunk::m_helperLinesOffset)
            .Field("m_drawGizmos", &Chunk::m_drawGizmos);
    }
    // The end point and its forward direction turned by the object's rotation.
    glm::vec3 EndPoint() const;
    glm::vec3 EndPointForward() const;
    void SetEndPoint(const glm::vec3& endPoint) { m_endPoint = endPoint; }
    void HandleCleanChunks();

    glm::vec3 m_endPoint{0.0f};
    glm::vec3 m_endPointForward{0.0f, 0.0f, 1.0f};
    glm::vec3 m_helperLinesOffset{0.0f};
    bool m_drawGizmos = true;
};

} // namespace ZBGameplayDeprecated
