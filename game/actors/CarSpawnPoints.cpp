/*
 * Keeps a map from lane index to marker and answers position queries from it. The map's size
 * serves as the lane count, so lanes must run from 0 without gaps: with markers at 0 and 2 the
 * count is 2, index 2 is refused and index 1 yields the origin.
 */
#include "game/actors/CarSpawnPoints.h"

#include <string>

#include "engine/log/Log.h"
#include "game/actors/CarSpawn.h"

bool CarSpawnPoints::Register(CarSpawn* point, int32_t laneIdx) {
    auto it = m_carSpawnPoints.find(laneIdx);
    if (it != m_carSpawnPoints.end() && it->second) {
        engine::Log::Error("Lane " + std::to_string(laneIdx) + " already has a spawn point");
        return false;
    }
    m_carSpawnPoints[laneIdx] = point;
    return true;
}

void CarSpawnPoints::UnRegister(int32_t laneIdx, const CarSpawn* point) {
    auto it = m_carSpawnPoints.find(laneIdx);
    if (it == m_carSpawnPoints.end()) {
        return;
    }
    // A live marker other than the caller's stays; an entry whose marker is already gone is erased
    // whoever asks.
    if (point != nullptr && it->second.Get() != nullptr && it->second.Get() != point) {
        return;
    }
    m_carSpawnPoints.erase(it);
}

glm::vec3 CarSpawnPoints::PositionOf(int32_t idx) const {
    auto it = m_carSpawnPoints.find(idx);
    if (it == m_carSpawnPoints.end() || !it->second) {
        return glm::vec3(0.0f);
    }
    return it->second->GetPosition();
}

glm::vec3 CarSpawnPoints::GetSpawnPointPosition(int32_t idx) const {
    if (idx >= 0 && idx < GetSpawnPointsCount()) {
        return PositionOf(idx);
    }
    engine::Log::Error("Failed to find spawn point: " + std::to_string(idx));
    return glm::vec3(0.0f);
}

glm::vec3 CarSpawnPoints::GetNextSpawnPointPos(int32_t& curIdx) const {
    const int32_t count = GetSpawnPointsCount();
    if (curIdx >= 0 && curIdx < count) {
        // With 3 lanes, 1 becomes 2 and 2 becomes 0. With a single lane the index stays 0, so the
        // "next" lane is the same one.
        curIdx = (curIdx + 1) % count;
        return PositionOf(curIdx);
    }
    engine::Log::Error("Failed to find spawn point: " + std::to_string(curIdx));
    return glm::vec3(0.0f);
}
