#include "game/content/GameplayConfig.h"

#include "engine/content/Resources.h"

const GameplayConfig* GameplayConfig::Instance() {
    // A record held from before the resources were cleared is freed memory: load again.
    if (s_instance == nullptr || s_generation != engine::Resources::Generation()) {
        Load();
    }
    return s_instance;
}

void GameplayConfig::Load() {
    const auto found = engine::Resources::LoadAll<GameplayConfig>("Config");
    s_instance = found.empty() ? nullptr : found.front();
    s_generation = engine::Resources::Generation();
}

void GameplayConfig::SetInstance(const GameplayConfig* config) {
    s_instance = config;
    s_generation = engine::Resources::Generation();
}
