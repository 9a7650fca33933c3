#include "game/content/GameplayConfig.h"

#include "engine/content/Resources.h"

const GameplayConfig* GameplayConfig::Instance() {
    if (s_instance == nullptr) {
        Load();
    }
    return s_instance;
}

void GameplayConfig::Load() {
    const auto found = engine::Resources::LoadAll<GameplayConfig>("Config");
    s_instance = found.empty() ? nullptr : found.front();
}

void GameplayConfig::SetInstance(const GameplayConfig* config) {
    s_instance = config;
}
