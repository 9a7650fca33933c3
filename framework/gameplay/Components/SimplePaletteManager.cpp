/*
 * Wraps a level index into the authored palette list.
 */
#include "framework/gameplay/Components/SimplePaletteManager.h"

#include "engine/log/Check.h"

namespace ZBGameplay {

const SimplePaletteScriptable* SimplePaletteManager::GetPaletteForLevel(int32_t levelIndex) const {
    ENGINE_FAIL_COND_V(m_palettes.empty(), nullptr);
    const auto n = static_cast<int64_t>(m_palettes.size());
    // The second modulo lifts negative remainders: with n = 3, level -1 gives -1, then 2, the last
    // palette.
    const int64_t i = ((static_cast<int64_t>(levelIndex) % n) + n) % n;
    return m_palettes[static_cast<size_t>(i)];
}

} // namespace ZBGameplay
