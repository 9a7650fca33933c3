// The framework's own messages on the booted game: each carries its system (number and "NAME :: "
// prefix), and switching the system off silences its warnings and debug lines while the service goes on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/Haptics/HapticsDesktop.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/core/Log/Debugger.h"
#include "framework/core/SaveData/JsonValue.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "framework/core/Zorbel.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/core/UI/CoreUIBoot.h"

namespace {

using ZBCore::Debugger;
using ZBCore::LogSystem;

class CoreLogSystems : public coreui_test::CoreUIBoot {
protected:
    void TearDown() override {
        // Runs after a failed ASSERT too, so a system left off in mid-loop is on again before the
        // base class tears down and the next test starts.
        Debugger::EnableAllLogging();
        CoreUIBoot::TearDown();
    }
};

struct Case {
    LogSystem system;
    const char* message; // the whole message, prefix included
    engine::LogLevel level;
    // Called twice for each case, once with the system on and once with it off, so it must leave
    // things ready to provoke the same message again.
    std::function<void()> act;
};

} // namespace

TEST_F(CoreLogSystems, FrameworkMessagesCarryTheirSystemAndFallSilentWhenItIsOff) {
    // The model stays alive in this local for both runs, because the lambda passes on only a raw
    // pointer to it.
    auto popUpModel = engine::GameObject::CreateDetached("Plain");
    popUpModel->AddComponent<engine::RectTransform>();
    popUpModel->AddComponent<ZBCore::UI::PopUpBase>();
    ZBCore::SaveData::SaveDataManager* store = ZBCore::Bootstrap::Instance()->saveDataManager();
    const std::vector<Case> cases = {
        {LogSystem::POPUP_MANAGER, "POPUP_MANAGER :: Pop-up opened: ZBCore::UI::PopUpBase (1 open)",
         engine::LogLevel::Debug,
         [&] {
             engine::Ref<ZBCore::UI::PopUpBase> popUp =
                 ZBCore::UI::PopUpBase::ShowPopup<ZBCore::UI::PopUpBase>(popUpModel.get());
             // Inside a lambda, ASSERT returns from the lambda only, and the loop below carries
             // on.
             ASSERT_NE(popUp.Get(), nullptr);
             // Closing the pop-up and running a frame takes it off the count. If it stayed open,
             // the next run would no longer be opening the first pop-up, as "(1 open)" requires.
             popUp->Close();
             Frames(1);
         }},
        {LogSystem::SCREEN_MANAGER, "SCREEN_MANAGER :: Screen manager: PopScreen with no screen on the stack",
         engine::LogLevel::Warning,
         [] {
             ZBUserInterface::ScreenManager* screens = ZBUserInterface::ScreenManager::Instance();
             // Empties the stack first, so that the last PopScreen meets the empty case whatever
             // screens the boot left there.
             while (screens->GetScreenStackCount() > 0) {
                 screens->PopScreen();
             }
             screens->PopScreen();
         }},
        {LogSystem::SAVE_DATA, "SAVE_DATA :: Save key \"no_such_key\" belongs to no save bucket; the value is dropped",
         engine::LogLevel::Warning,
         [store] {
             store->SetValue("no_such_key", ZBCore::SaveData::SubKey{}, ZBCore::SaveData::JsonValue(int64_t{1}));
         }},
        {LogSystem::HAPTICS, "HAPTICS :: Haptic: LIGHT", engine::LogLevel::Debug,
         [] { ZBCore::Zorbel::TriggerHaptics(ZBHaptics::Haptics::HapticType::LIGHT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZBCore::LogSystemName(c.system));
        {
            // The inner scope ends this capture before the system is switched off, so the second
            // run starts with an empty one.
            testing_common::LogCapture log;
            c.act();
            const engine::LogRecord* found = nullptr;
            for (const engine::LogRecord& r : log.records()) {
                // Other records may be logged as well, so it searches for the exact text and keeps
                // the last match. The pointer goes into the capture's records and is used only
                // while log lives.
                found = r.message == c.message ? &r : found;
            }
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->system, static_cast<int>(c.system));
            EXPECT_EQ(found->level, c.level);
        }
        Debugger::SetLoggingEnabled(false, c.system);
        {
            testing_common::LogCapture log;
            c.act();
            EXPECT_FALSE(log.Has(c.message));
            // Stricter than the check above: no record of this system may appear at all, not just
            // the expected one. The other systems may still log.
            for (const engine::LogRecord& r : log.records()) {
                EXPECT_NE(r.system, static_cast<int>(c.system)) << r.message;
            }
        }
        // Switched on again so that each case runs with only its own system off.
        Debugger::SetLoggingEnabled(true, c.system);
    }
}

TEST_F(CoreLogSystems, ASwitchedOffHapticsSystemStillVibrates) {
    auto* desktop =
        dynamic_cast<ZBHaptics::Haptics::HapticsDesktop*>(ZBCore::Bootstrap::Instance()->hapticsManager()->Backend());
    ASSERT_NE(desktop, nullptr);
    // Drops pulses from before this point, so the count of one below belongs to this trigger.
    desktop->ClearPulses();
    Debugger::SetLoggingEnabled(false, LogSystem::HAPTICS);
    testing_common::LogCapture log;
    ZBCore::Zorbel::TriggerHaptics(ZBHaptics::Haptics::HapticType::HEAVY);
    ASSERT_EQ(desktop->Pulses().size(), 1u);
    EXPECT_EQ(desktop->Pulses()[0].type, ZBHaptics::Haptics::HapticType::HEAVY);
    // Searches without the prefix, so the line would be found under any system name.
    EXPECT_FALSE(log.HasContaining("Haptic: HEAVY"));
}
