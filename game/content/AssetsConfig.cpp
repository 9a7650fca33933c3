#include "game/content/AssetsConfig.h"

#include "engine/content/Resources.h"

const AssetsConfig* AssetsConfig::Instance() {
    // A record held from before the resources were cleared is freed memory: load again.
    if (s_instance == nullptr || s_generation != engine::Resources::Generation()) {
        Load();
    }
    return s_instance;
}

void AssetsConfig::Load() {
    const auto found = engine::Resources::LoadAll<AssetsConfig>("Config");
    s_instance = found.empty() ? nullptr : found.front();
    s_generation = engine::Resources::Generation();
}

void AssetsConfig::SetInstance(const AssetsConfig* config) {
    s_instance = config;
    s_generation = engine::Resources::Generation();
}
