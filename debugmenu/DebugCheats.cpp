/*
 * Applies the authored amounts through the bank and progress singletons, then logs what they hold.
 * Apply() and LogState() are static and use no component fields, so other code can call them
 * without an instance.
 */
#include "debugmenu/DebugCheats.h"

#include <optional>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/gameplay/GameProgressManager.h"
#include "framework/gameplay/SimpleBank.h"

namespace ZBDebug::DebugMenu {

void DebugCheats::Start() {
    Apply(m_moneyToAdd, m_stagesToComplete);
    LogState();
    engine::Log::Message("DebugCheats applied");
}

void DebugCheats::Apply(int64_t moneyToAdd, int32_t stagesToComplete) {
    // Only zero is skipped; a negative amount is passed on to the bank.
    if (moneyToAdd != 0) {
        if (ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance()) {
            bank->AddMoney(moneyToAdd, std::nullopt);
        }
    }
    if (stagesToComplete > 0) {
        if (ZBGameplay::GameProgressManager* progress = ZBGameplay::GameProgressManager::Instance()) {
            for (int32_t i = 0; i < stagesToComplete; ++i) {
                progress->CompleteStage(1, -1);
            }
        }
    }
}

void DebugCheats::LogState() {
    const ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance();
    // A missing bank also logs 0, so this line alone can't tell it from an empty one.
    engine::Log::Message(fmt::format("Bank: {}", bank != nullptr ? bank->Money() : 0));
    engine::Log::Message(fmt::format("Level: {}", ZBGameplay::GameProgressManager::CurrentLevel()));
}

} // namespace ZBDebug::DebugMenu
