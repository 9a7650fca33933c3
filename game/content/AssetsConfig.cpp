#include "game/content/AssetsConfig.h"

#include "engine/content/Resources.h"

const AssetsConfig* AssetsConfig::Instance() {
    if (s_instance == nullptr) {
        Load();
    }
    return s_instance;
}

void AssetsConfig::Load() {
    const auto found = engine::Resources::LoadAll<AssetsConfig>("Config");
    s_instance = found.empty() ? nullptr : found.front();
}

void AssetsConfig::SetInstance(const AssetsConfig* config) {
    s_instance = config;
}
