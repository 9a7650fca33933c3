/*
 * Adds the point to the session's SpawnPoints on Awake and removes it on OnDestroy, if that
 * registry exists.
 */
#include "game/SpawnPoint.h"

#include "game/RoadSession.h"
#include "game/SpawnPoints.h"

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
