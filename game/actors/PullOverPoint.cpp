/*
 * Ties a bay marker's lifetime to the session's registry; both hooks do nothing when the session
 * has none.
 */
#include "game/actors/PullOverPoint.h"

#include "game/actors/PullOverPoints.h"
#include "game/session/RoadSession.h"

void PullOverPoint::Awake() {
    if (PullOverPoints* points = RoadSession::Get().pullOverPoints()) {
        points->Register(this);
    }
}

void PullOverPoint::OnDestroy() {
    if (PullOverPoints* points = RoadSession::Get().pullOverPoints()) {
        points->UnRegister(this);
    }
}
