#pragma once
// A pop-up that shows one cosmetic (picture and name) and, when asked, awards it (unlocked and
// equipped) as it closes: either by its close button or, with auto close, after CLOSED_DELAY seconds of
// game time (then the close callback runs too). The back action does not close it.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/UI/PopUpBase.h"

namespace engine {
class Image;
class Text;
class Routine;
} // namespace engine

namespace ZBGameplay {

class CosmeticData;

class PopUpCosmeticUnlock : public ZBCore::UI::PopUpBase {
public:
    static constexpr float CLOSED_DELAY = 2.0f;
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpCosmeticUnlock";

    static void Reflect(auto& t) {
        t.template Base<ZBCore::UI::PopUpBase>()
            .Field("m_displayImage", &PopUpCosmeticUnlock::m_displayImage)
            .Field("m_displayName", &PopUpCosmeticUnlock::m_displayName)
            .Method("OnCloseButtonPressed", &PopUpCosmeticUnlock::OnCloseButtonPressed);
    }

    PopUpCosmeticUnlock() = default;
    PopUpCosmeticUnlock(const PopUpCosmeticUnlock& other)
        : PopUpBase(other), m_displayImage(other.m_displayImage), m_displayName(other.m_displayName) {}

    void Config(const CosmeticData* unlockData, std::function<void()> closeCallback, bool autoClose, bool awardOnClose);
    void OnCloseButtonPressed();
    // Unlocks and equips the cosmetic when the pop-up was configured to award it.
    void TryAwardPrize();
    bool AllowHardBackButtonPress() override { return false; }

    const CosmeticData* unlockData() const { return m_unlockData; }

    // Authored.
    engine::Ref<engine::Image> m_displayImage;
    engine::Ref<engine::Text> m_displayName; // optional

private:
    engine::Routine DelayedClose();

    std::function<void()> m_closeCallback;
    bool m_autoAwardUnlock = false;
    const CosmeticData* m_unlockData = nullptr;
    engine::RoutineHandle m_delayedClose;
};

} // namespace ZBGameplay
