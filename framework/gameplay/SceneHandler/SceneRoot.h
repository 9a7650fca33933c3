#pragma once
// The root of a content scene: marks where the scene's track begins and ends (in the root's local
// frame) so that stages chain into one continuous track. When it wakes it places itself with its
// start on the end of the previous root and registers with the SceneHandler.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace ZBGameplay {

class SceneRoot : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_endPosition", &SceneRoot::m_endPosition)
            .Field("m_startPosition", &SceneRoot::m_startPosition)
            .Field("m_endPointForward", &SceneRoot::m_endPointForward);
    }

    void Awake() override;

    // The local vectors turned by the root's rotation (offsets from the root, not world points).
    engine::Vector3 StartPoint() const;
    engine::Vector3 EndPoint() const;
    engine::Vector3 EndPointForward() const;

    // Authoring.
    void SetStartPoint(const engine::Vector3& local) { m_startPosition = local; }
    void SetEndPoint(const engine::Vector3& local) { m_endPosition = local; }
    void SetEndPointForward(const engine::Vector3& local) { m_endPointForward = local; }
    // Root position + local vector, without rotation; the setters take such a point.
    engine::Vector3 StartPointEditor() const;
    void SetStartPointEditor(const engine::Vector3& point);
    engine::Vector3 EndPointEditor() const;
    void SetEndPointEditor(const engine::Vector3& point);
    engine::Vector3 EndPointForwardEditor() const { return m_endPointForward; }
    void SetEndPointForwardEditor(const engine::Vector3& local) { m_endPointForward = local; }

    engine::Vector3 m_endPosition{0.0f};
    engine::Vector3 m_startPosition{0.0f};
    engine::Vector3 m_endPointForward{0.0f, 0.0f, 1.0f};
};

} // namespace ZBGameplay
