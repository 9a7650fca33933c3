#pragma once
// The hub's door to the core services: the save store first, then use statistics, device settings,
// notifications, core UI, input and network. With no save store every read returns its default and
// every write does nothing; the other operations do nothing (or answer false / empty) without their
// service. Pointers are borrowed from the start-up sequence, which outlives the hub's use.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CoreServicesFwd.h"
#include "framework/core/SaveData/SaveDataManager.h"

namespace engine {
class Canvas;
}

namespace ZBCore {

using SaveData::SubKey;

// The services behind the core access, all borrowed from the start-up sequence; any may be null.
struct CoreServices {
    SaveData::SaveDataManager* saveDataManager = nullptr;
    Stats::UseStatsManager* useStatsManager = nullptr;
    DeviceSettingsManager* deviceSettingsManager = nullptr;
    LocalPushNotification* localPushNotification = nullptr;
    UI::CoreUI* coreUI = nullptr;
    ZBInputController* inputController = nullptr;
    NetworkSettingsManager* networkSettingsManager = nullptr;
};

class CoreAccess {
public:
    explicit CoreAccess(const CoreServices& services);

    // Saved values: item key, default, optional sub key (SaveData::SubKey{"Speed"}). Without a save
    // store every read answers its default and every write does nothing. T is int32_t, bool, float,
    // int64_t or std::string.
    template <typename T> T Get(std::string_view key, const T& defaultValue, SubKey subKey = {}) const {
        return m_saveDataManager ? m_saveDataManager->Get<T>(key, subKey, defaultValue) : defaultValue;
    }
    template <typename T> void Set(std::string_view key, const T& value, SubKey subKey = {}) {
        if (m_saveDataManager) {
            m_saveDataManager->Set<T>(key, subKey, value);
        }
    }
    int32_t GetInt(std::string_view key, int32_t defaultValue, SubKey subKey = {}) const {
        return Get<int32_t>(key, defaultValue, subKey);
    }
    void SetInt(std::string_view key, int32_t value, SubKey subKey = {}) { Set<int32_t>(key, value, subKey); }
    float GetFloat(std::string_view key, float defaultValue, SubKey subKey = {}) const {
        return Get<float>(key, defaultValue, subKey);
    }
    void SetFloat(std::string_view key, float value, SubKey subKey = {}) { Set<float>(key, value, subKey); }
    bool GetBool(std::string_view key, bool defaultValue, SubKey subKey = {}) const {
        return Get<bool>(key, defaultValue, subKey);
    }
    void SetBool(std::string_view key, bool value, SubKey subKey = {}) { Set<bool>(key, value, subKey); }
    int64_t GetLong(std::string_view key, int64_t defaultValue, SubKey subKey = {}) const {
        return Get<int64_t>(key, defaultValue, subKey);
    }
    void SetLong(std::string_view key, int64_t value, SubKey subKey = {}) { Set<int64_t>(key, value, subKey); }
    std::string GetString(std::string_view key, std::string_view defaultValue, SubKey subKey = {}) const {
        return Get<std::string>(key, std::string(defaultValue), subKey);
    }
    void SetString(std::string_view key, std::string_view value, SubKey subKey = {}) {
        Set<std::string>(key, std::string(value), subKey);
    }
    template <typename T> std::vector<T> GetList(std::string_view key, SubKey subKey = {}) const {
        return m_saveDataManager ? m_saveDataManager->GetList<T>(key, subKey) : std::vector<T>{};
    }
    template <typename T> void SetList(std::string_view key, const std::vector<T>& value, SubKey subKey = {}) {
        if (m_saveDataManager) {
            m_saveDataManager->SetList<T>(key, subKey, value);
        }
    }
    template <typename K, typename V> std::map<K, V> GetDictionary(std::string_view key, SubKey subKey = {}) const {
        return m_saveDataManager ? m_saveDataManager->GetDictionary<K, V>(key, subKey) : std::map<K, V>{};
    }
    template <typename K, typename V>
    void SetDictionary(std::string_view key, const std::map<K, V>& value, SubKey subKey = {}) {
        if (m_saveDataManager) {
            m_saveDataManager->SetDictionary<K, V>(key, subKey, value);
        }
    }
    void DeleteKey(std::string_view key, SubKey subKey = {});
    // Writes the dirty buckets and flushes the stored preferences.
    void SaveBucketData();

    SaveData::SaveDataManager* GetSaveDataManager() const { return m_saveDataManager; }
    Stats::UseStatsManager* GetUseStats() const { return m_useStatsManager; }
    DeviceSettingsManager* GetDeviceSettings() const { return m_deviceSettingsManager; }
    LocalPushNotification* GetLocalPushNotification() const { return m_localPushNotification; }
    UI::CoreUI* GetCoreUI() const { return m_coreUI; }
    ZBInputController* GetInputController() const { return m_inputController; }
    NetworkSettingsManager* GetNetworkSettings() const { return m_networkSettingsManager; }

    // Adds a play to the use statistics; nothing while they are absent.
    void RecordNewPlay();
    // The core UI's information pop-up; nothing while there is no core UI (the callback then never runs).
    void ShowPopUpInfo(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText = {});
    // The core canvas pop-ups are placed on; null while there is no core UI or it has no canvas.
    engine::Canvas* GetCanvas() const;
    // False while there is no input controller.
    bool GetMouseButtonDown(int fingerIndex) const;
    bool GetMouseButtonUp(int fingerIndex) const;
    bool GetMouseButton(int fingerIndex) const;
    // Empty while there are no device settings.
    std::string DeviceGetLanguageCode() const;
    std::string DeviceGetRegion() const;
    // True when the platform reports no internet reachability; false while nothing reports it.
    bool IsAirplaneMode() const;
    // The game plays offline too: always true, and the callback is not called.
    bool CheckForConnectionToPlay(const std::function<void()>& closeCallback = {}) const;

private:
    SaveData::SaveDataManager* m_saveDataManager = nullptr;
    Stats::UseStatsManager* m_useStatsManager = nullptr;
    DeviceSettingsManager* m_deviceSettingsManager = nullptr;
    LocalPushNotification* m_localPushNotification = nullptr;
    UI::CoreUI* m_coreUI = nullptr;
    ZBInputController* m_inputController = nullptr;
    NetworkSettingsManager* m_networkSettingsManager = nullptr;
};

} // namespace ZBCore
