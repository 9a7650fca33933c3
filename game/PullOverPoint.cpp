/*
 * Adds the point to the session's PullOverPoints on Awake and takes it out on OnDestroy; without
 * that registry, nothing happens.
 */
#include "game/PullOverPoint.h"

#include "game/PullOverPoints.h"
#include "game/RoadSession.h"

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
