/*
 * Keeps the list of start points and finds one by character id, scanning from the oldest entry.
 */
#include "game/actors/SpawnPoints.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/actors/SpawnPoint.h"

void SpawnPoints::RegisterSpawnPoint(SpawnPoint* point) {
    m_spawnPoints.emplace_back(point);
}

void SpawnPoints::UnregisterSpawnPoint(SpawnPoint* point) {
    auto it = std::find_if(m_spawnPoints.begin(), m_spawnPoints.end(),
                           [point](const engine::Ref<SpawnPoint>& p) { return p.Get() == point; });
    // Erasing end() would be undefined behaviour, so a point that was never registered is skipped.
    if (it != m_spawnPoints.end()) {
        m_spawnPoints.erase(it);
    }
}

SpawnPoint* SpawnPoints::GetSpawnPoint(CharacterID charId) const {
    for (const engine::Ref<SpawnPoint>& ref : m_spawnPoints) {
        SpawnPoint* p = ref.Get();
        // A reference may read as null, so it is tested before its id is asked for.
        if (p != nullptr && p->characterID() == charId) {
            return p;
        }
    }
    engine::Log::Error("Couldn't find spawn point for char id: " + EnumName(charId));
    return nullptr;
}
