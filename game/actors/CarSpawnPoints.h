#pragma once
// The lane table: one CarSpawn marker per lane index (0..count-1, no gaps expected). Cars look up
// where their next lane is when they change lane or flee. Lookups outside the table log
// "Failed to find spawn point: " with the index and answer the origin.

#include <cstdint>
#include <map>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarSpawn;

class CarSpawnPoints : public engine::Component {
public:
    // False (and an error logged) when the lane already has a marker: the first one keeps it.
    bool Register(CarSpawn* point, int32_t laneIdx);
    // Removes the lane's marker; with `point`, only when that marker is the one registered, so a
    // marker of an unloading stage cannot remove its successor.
    void UnRegister(int32_t laneIdx, const CarSpawn* point = nullptr);
    int32_t GetSpawnPointsCount() const { return static_cast<int32_t>(m_carSpawnPoints.size()); }
    glm::vec3 GetSpawnPointPosition(int32_t idx) const;
    // Moves `curIdx` to the next lane (wrapping to 0 after the last) and returns its marker position;
    // an index at or above the lane count is logged, kept, and answered with the origin.
    glm::vec3 GetNextSpawnPointPos(int32_t& curIdx) const;

private:
    glm::vec3 PositionOf(int32_t idx) const;

    std::map<int32_t, engine::Ref<CarSpawn>> m_carSpawnPoints;
};
