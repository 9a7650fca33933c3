#include "framework/core/CoreAccess.h"

#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/UI/CoreUI.h"
#include "framework/core/ZBInputController.h"

namespace ZBCore {

// The device settings and network services attach here as they are written; until then their
// pointers can only be null, and each operation answers as it does without them.

CoreAccess::CoreAccess(SaveData::SaveDataManager* saveDataManager, Stats::UseStatsManager* useStatsManager,
                       DeviceSettingsManager* deviceSettingsManager, LocalPushNotification* localPushNotification,
                       UI::CoreUI* coreUI, ZBInputController* inputController,
                       NetworkSettingsManager* networkSettingsManager)
    : m_saveDataManager(saveDataManager), m_useStatsManager(useStatsManager),
      m_deviceSettingsManager(deviceSettingsManager), m_localPushNotification(localPushNotification), m_coreUI(coreUI),
      m_inputController(inputController), m_networkSettingsManager(networkSettingsManager) {}

int32_t CoreAccess::GetInt(std::string_view key, int32_t defaultValue, std::string_view subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetInt(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetInt(std::string_view key, int32_t value, std::string_view subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetInt(key, subKey, value);
    }
}

float CoreAccess::GetFloat(std::string_view key, float defaultValue, std::string_view subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetFloat(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetFloat(std::string_view key, float value, std::string_view subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetFloat(key, subKey, value);
    }
}

bool CoreAccess::GetBool(std::string_view key, bool defaultValue, std::string_view subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetBool(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetBool(std::string_view key, bool value, std::string_view subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetBool(key, subKey, value);
    }
}

int64_t CoreAccess::GetLong(std::string_view key, int64_t defaultValue, std::string_view subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetLong(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetLong(std::string_view key, int64_t value, std::string_view subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetLong(key, subKey, value);
    }
}

std::string CoreAccess::GetString(std::string_view key, std::string_view defaultValue, std::string_view subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetString(key, subKey, defaultValue) : std::string(defaultValue);
}

void CoreAccess::SetString(std::string_view key, std::string_view value, std::string_view subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetString(key, subKey, value);
    }
}

void CoreAccess::DeleteKey(std::string_view key, std::string_view subKey) {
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
        m_coreUI->ShowInfoPopUp(std::move(closedCallback), overrideBodyText);
    }
}

engine::Canvas* CoreAccess::GetCanvas() const {
    return m_coreUI ? m_coreUI->GetCanvas() : nullptr;
}

bool CoreAccess::GetMouseButtonDown(int fingerIndex) const {
    return m_inputController != nullptr && m_inputController->GetMouseButtonDown(fingerIndex);
}
bool CoreAccess::GetMouseButtonUp(int fingerIndex) const {
    return m_inputController != nullptr && m_inputController->GetMouseButtonUp(fingerIndex);
}
bool CoreAccess::GetMouseButton(int fingerIndex) const {
    return m_inputController != nullptr && m_inputController->GetMouseButton(fingerIndex);
}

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
