/*
 * Puts a lane marker into the session's lane table on creation and takes it out on destruction,
 * skipping either step when the session has no table at that moment.
 */
#include "game/actors/CarSpawn.h"

#include "game/actors/CarSpawnPoints.h"
#include "game/session/RoadSession.h"

void CarSpawn::Awake() {
    if (CarSpawnPoints* points = RoadSession::Get().carSpawnPoints()) {
        m_registered = points->Register(this, m_laneIdx);
    }
}

void CarSpawn::OnDestroy() {
    if (!m_registered) {
        return;
    }
    if (CarSpawnPoints* points = RoadSession::Get().carSpawnPoints()) {
        points->UnRegister(m_laneIdx, this);
    }
}

glm::vec3 CarSpawn::GetPosition() const {
    return transform().position();
}
