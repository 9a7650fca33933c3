/*
 * Follows a level, an amount of experience and the two thresholds around it through an authored
 * table. Init caches the table size and both thresholds for the chosen entry; GiveXP moves them
 * on, and the bar fill is worked out from them. Awake starts at level 0 with nothing gained unless
 * Init has already run.
 */
#include "framework/gameplay/Experience/Experience.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/gameplay/Experience/ExpData.h"
#include "framework/gameplay/Numbers/Saturating.h"

namespace ZBGameplay {

int Experience::EntryCount() const {
    return m_xpData != nullptr ? static_cast<int>(m_xpData->levelData.size()) : 0;
}

int Experience::TargetOf(int level) const {
    if (level < 0 || level >= EntryCount()) {
        return 0;
    }
    return m_xpData->levelData[static_cast<size_t>(level)].nextLevelXP;
}

void Experience::Awake() {
    if (!m_initialized) {
        Init(0, 0);
    }
}

void Experience::Init(int level, int currentXP) {
    m_maxLevel = EntryCount();
    // The floor of 0 keeps the clamp range below valid for an empty table.
    const int top = std::max(m_maxLevel - 1, 0);
    if (level < 0 || level > top) {
        engine::Log::Warning(fmt::format("Experience: level {} is outside the table of {} levels; level {} is used",
                                         level, m_maxLevel, std::clamp(level, 0, top)));
        level = std::clamp(level, 0, top);
    }
    m_level = level;
    m_currentXP = currentXP;
    m_currentXPTarget = TargetOf(level);
    m_lastXPTarget = level > 0 ? TargetOf(level - 1) : 0;
    m_initialized = true;
}

bool Experience::GiveXP(int xp) {
    m_currentXP = Saturating::Add(m_currentXP, xp);
    // With an empty table m_maxLevel is 0, so 0 >= -1 holds and no level-up can follow.
    const bool topLevel = m_level >= m_maxLevel - 1;
    if (m_currentXP < m_currentXPTarget || topLevel) {
        return false;
    }
    if (!m_accumulativeXP) {
        m_currentXP -= m_currentXPTarget; // the overflow is kept
    }
    m_level = std::min(m_level + 1, m_maxLevel - 1);
    // The reached target becomes the lower edge of the bar, so it is copied before the next line
    // replaces it.
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = TargetOf(m_level);
    return true;
}

int Experience::GetReward(int) const {
    if (m_level < 0 || m_level >= EntryCount()) {
        return 0;
    }
    return m_xpData->levelData[static_cast<size_t>(m_level)].reward;
}

float Experience::CurrentXPNormalized() const {
    // Accumulative example: thresholds 100 and 250 with 175 gained give a span of 150 and a
    // progress of 75, so 0.5. The 64-bit subtraction cannot overflow.
    const int64_t span = m_accumulativeXP ? int64_t{m_currentXPTarget} - m_lastXPTarget : m_currentXPTarget;
    if (span <= 0) {
        return 1.0f;
    }
    const int64_t progress = m_accumulativeXP ? int64_t{m_currentXP} - m_lastXPTarget : m_currentXP;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(span), 0.0f, 1.0f);
}

} // namespace ZBGameplay
