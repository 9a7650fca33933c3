#pragma once
// Experience points towards the next level of an authored table (ExpData). Accumulative (default): the
// experience is a running total and the thresholds are totals; otherwise each level starts from the
// overflow of the last. One GiveXP raises the level by one at most.
//
// Decisions where the table cannot answer: the last entry is the top level (experience still counts, no
// more level-ups); a level past the end of a shortened table is taken as the top level; an empty table
// never levels up; a bar whose span is 0 (a threshold of 0, or the top level) reads full (1), never a
// division by zero. Experience stops at the 32-bit limit instead of wrapping.

#include <cstdint>

#include "engine/core/Component.h"

namespace ZBGameplay {

class ExpData;

class Experience : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_xpData", &Experience::m_xpData).Field("m_accumulativeXP", &Experience::m_accumulativeXP);
    }

    void Init(int level, int currentXP);
    // True on a level-up.
    bool GiveXP(int xp);
    // The reward of the current level's entry (the argument is not used); 0 without a table.
    int GetReward(int level) const;

    int Level() const { return m_level; }
    int CurrentXP() const { return m_currentXP; }
    int MaxLevel() const { return m_maxLevel; }
    // The bar fill, 0..1.
    float CurrentXPNormalized() const;
    bool IsInitialized() const { return m_initialized; }
    int CurrentXPTarget() const { return m_currentXPTarget; }
    int LastXPTarget() const { return m_lastXPTarget; }

    void Awake() override;

    // Authored.
    const ExpData* m_xpData = nullptr;
    bool m_accumulativeXP = true;

private:
    int EntryCount() const;
    int TargetOf(int level) const;

    bool m_initialized = false;
    int m_level = 0;
    int m_currentXP = 0;
    int m_currentXPTarget = 0;
    int m_lastXPTarget = 0;
    int m_maxLevel = 0;
};

} // namespace ZBGameplay
