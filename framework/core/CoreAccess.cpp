/*
 * Copies the service pointers out of CoreServices once and passes each call to the matching
 * service if it is there. A service created after construction isn't picked up, so the start-up
 * code has to fill the struct first. The device, airplane-mode and connection queries consult no
 * service and return constants.
 */
#include "framework/core/CoreAccess.h"

#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/UI/CoreUI.h"
#include "framework/core/ZBInputController.h"

namespace ZBCore {

// The device settings and network services attach here as they are written; until then their
// pointers can only be null, and each operation answers as it does without them.

CoreAccess::CoreAccess(const CoreServices& services)
    : m_saveDataManager(services.saveDataManager), m_useStatsManager(services.useStatsManager),
      m_deviceSettingsManager(services.deviceSettingsManager),
      m_localPushNotification(services.localPushNotification), m_coreUI(services.coreUI),
      m_inputController(services.inputController), m_networkSettingsManager(services.networkSettingsManager) {}

void CoreAccess::DeleteKey(std::string_view key, SubKey subKey) {
    // Each guard tests only the service its own method needs, so a missing one leaves the others
    // working.
    if (m_saveDataManager) {
        m_saveDataManager->DeleteKey(key, subKey);
    }
}

void CoreAccess::SaveBucketData() {
    if (m_saveDataManager) {
        m_saveDataManager->Save();
    }
}

void CoreAccess::RecordNewPlay() {
    if (m_useStatsManager) {
        m_useStatsManager->RecordANewPlay();
    }
}

void CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText) {
    if (m_coreUI) {
        // The result of ShowInfoPopUp is dropped, so a caller can't tell from here whether a
        // pop-up opened. Bootstrap calls CoreUI directly for its save warning because it needs
        // that answer.
        m_coreUI->ShowInfoPopUp(std::move(closedCallback), overrideBodyText);
    }
}

engine::Canvas* CoreAccess::GetCanvas() const {
    return m_coreUI ? m_coreUI->GetCanvas() : nullptr;
}

bool CoreAccess::GetMouseButtonDown(int fingerIndex) const {
    // The null test comes first and short-circuits, so the controller is reached only when it
    // exists.
    return m_inputController != nullptr && m_inputController->GetMouseButtonDown(fingerIndex);
}
bool CoreAccess::GetMouseButtonUp(int fingerIndex) const {
    return m_inputController != nullptr && m_inputController->GetMouseButtonUp(fingerIndex);
}
bool CoreAccess::GetMouseButton(int fingerIndex) const {
    return m_inputController != nullptr && m_inputController->GetMouseButton(fingerIndex);
}

// Callers need their own fallback language, since the empty string is no usable code.
std::string CoreAccess::DeviceGetLanguageCode() const {
    return {};
}
std::string CoreAccess::DeviceGetRegion() const {
    return {};
}

bool CoreAccess::IsAirplaneMode() const {
    return false;
}

bool CoreAccess::CheckForConnectionToPlay(const std::function<void()>&) const {
    return true;
}

} // namespace ZBCore
