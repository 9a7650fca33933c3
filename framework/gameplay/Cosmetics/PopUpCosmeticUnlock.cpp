/*
 * Fills the pop-up from a cosmetic record and ends it by one of two routes, the timed routine or
 * the close button, which share the award step. The routine's handle is the shared state that lets
 * the button cancel the timer.
 */
#include "framework/gameplay/Cosmetics/PopUpCosmeticUnlock.h"

#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"

namespace ZBGameplay {

void PopUpCosmeticUnlock::Config(const CosmeticData* unlockData, std::function<void()> closeCallback, bool autoClose,
                                 bool awardOnClose) {
    m_unlockData = unlockData;
    m_closeCallback = std::move(closeCallback);
    m_autoAwardUnlock = awardOnClose;
    if (unlockData != nullptr) {
        if (engine::Image* image = m_displayImage.Get()) {
            image->SetSprite(unlockData->displayImage);
        }
        if (engine::Text* name = m_displayName.Get()) {
            name->SetText(unlockData->localKey);
        }
    }
    if (autoClose) {
        m_delayedClose = StartRoutine(DelayedClose());
    }
}

engine::Routine PopUpCosmeticUnlock::DelayedClose() {
    co_await engine::WaitForSeconds{CLOSED_DELAY};
    // Dropped before the award and callback, so a button press arriving from either does not stop
    // the routine that is running them.
    m_delayedClose = {};
    TryAwardPrize();
    // Moved to a local and the member cleared before the call, so the callback cannot run twice.
    if (std::function<void()> callback = std::move(m_closeCallback)) {
        m_closeCallback = nullptr;
        callback();
    }
    Close();
}

void PopUpCosmeticUnlock::OnCloseButtonPressed() {
    if (isClosing()) {
        return;
    }
    // The button closes now: the delayed close must not award or call back a second time.
    if (m_delayedClose) {
        StopRoutine(m_delayedClose);
        m_delayedClose = {};
    }
    TryAwardPrize();
    Close();
}

// Repeating this is harmless to ownership: UnlockManager ignores an id already owned.
void PopUpCosmeticUnlock::TryAwardPrize() {
    if (!m_autoAwardUnlock || m_unlockData == nullptr) {
        return;
    }
    if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
        cosmetics->UnlockItemWithClientID(m_unlockData->clientID, true);
    }
}

} // namespace ZBGameplay
