/*
 * Ties a start point's lifetime to the session's registry; both hooks do nothing when the session
 * has none.
 */
#include "game/actors/SpawnPoint.h"

#include "game/actors/SpawnPoints.h"
#include "game/session/RoadSession.h"

void SpawnPoint::Awake() {
    if (SpawnPoints* points = RoadSession::Get().spawnPoints()) {
        points->RegisterSpawnPoint(this);
    }
}

void SpawnPoint::OnDestroy() {
    if (SpawnPoints* points = RoadSession::Get().spawnPoints()) {
        points->UnregisterSpawnPoint(this);
    }
}
