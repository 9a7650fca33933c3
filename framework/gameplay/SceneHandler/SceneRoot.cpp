/*
 * Places a waking scene root against the end of the previous one, then hands its own end to the
 * handler for the next root.
 */
#include "framework/gameplay/SceneHandler/SceneRoot.h"

#include "engine/core/Transform.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"

namespace ZBGameplay {

void SceneRoot::Awake() {
    SceneHandler* handler = SceneHandler::Instance();
    if (handler == nullptr) {
        return; // the application is quitting
    }
    // Turn first: StartPoint depends on the rotation, so a later turn would swing the start off
    // the joint.
    if (handler->IsUsingOrientation()) {
        transform().SetForward(handler->OrientationForNextRoot());
    }
    // Subtracting the start offset puts the start point, not the origin, on the joint: joint z =
    // 20 and start -5 place the root at 25.
    transform().SetPosition(handler->PositionForNextRoot() - StartPoint());
    handler->RegisterRoot(*this);
}

engine::Vector3 SceneRoot::StartPoint() const {
    return transform().rotation() * m_startPosition;
}
engine::Vector3 SceneRoot::EndPoint() const {
    return transform().rotation() * m_endPosition;
}
engine::Vector3 SceneRoot::EndPointForward() const {
    return transform().rotation() * m_endPointForward;
}

engine::Vector3 SceneRoot::StartPointEditor() const {
    return transform().position() + m_startPosition;
}
void SceneRoot::SetStartPointEditor(const engine::Vector3& point) {
    m_startPosition = point - transform().position();
}
engine::Vector3 SceneRoot::EndPointEditor() const {
    return transform().position() + m_endPosition;
}
void SceneRoot::SetEndPointEditor(const engine::Vector3& point) {
    m_endPosition = point - transform().position();
}

} // namespace ZBGameplay
