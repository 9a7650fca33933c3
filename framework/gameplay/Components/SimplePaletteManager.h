#pragma once
// The palette of each level: levels cycle through the authored list (level i takes palette i mod n).

#include <cstdint>
#include <vector>

#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/Components/SimplePaletteScriptable.h"

namespace ZBGameplay {

class SimplePaletteManager : public ZBCore::Utils::MonoSingleton<SimplePaletteManager> {
public:
    static void Reflect(auto& t) { t.Field("m_palettes", &SimplePaletteManager::m_palettes); }
    void Init() override {}
    // Null (and an error) with no palettes; a negative index counts from the end of the cycle.
    const SimplePaletteScriptable* GetPaletteForLevel(int32_t levelIndex) const;

    std::vector<const SimplePaletteScriptable*> m_palettes;
};

} // namespace ZBGameplay
