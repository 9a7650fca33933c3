#pragma once
// The registry of character start points, in registration order.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

class SpawnPoint;

class SpawnPoints : public engine::Component {
public:
    void RegisterSpawnPoint(SpawnPoint* point);
    void UnregisterSpawnPoint(SpawnPoint* point);
    // The first registered point with that id; null, with "Couldn't find spawn point for char id: "
    // and the id's name logged, when none.
    SpawnPoint* GetSpawnPoint(CharacterID charId) const;

private:
    std::vector<engine::Ref<SpawnPoint>> m_spawnPoints;
};
