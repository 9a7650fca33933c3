#pragma once
// Developer cheats applied once, on Start: add money to the bank and complete stages of the stage
// progress (one stage per level, as the game plays). Then logs the resulting state as "Bank: <money>"
// and "Level: <level>" and finally "DebugCheats applied". The debug menu's economy page reuses
// Apply(); scenes for tests and staging place it with authored amounts. Runs after the services
// exist (put it in the bootstrap's execution list); the values are saved by the save store's next
// save, pause or quit, like any gameplay change.

#include <cstdint>

#include "engine/core/Component.h"

namespace ZBDebug::DebugMenu {

class DebugCheats : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_moneyToAdd", &DebugCheats::m_moneyToAdd)
            .Field("m_stagesToComplete", &DebugCheats::m_stagesToComplete);
    }

    void Start() override;
    // Adds `moneyToAdd` (no analytics transaction: cheats are not player income) and completes
    // `stagesToComplete` stages; negative stage counts do nothing.
    static void Apply(int64_t moneyToAdd, int32_t stagesToComplete);
    static void LogState();

    int64_t m_moneyToAdd = 0;
    int32_t m_stagesToComplete = 0;
};

} // namespace ZBDebug::DebugMenu
