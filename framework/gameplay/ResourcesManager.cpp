/*
 * Holds named 64-bit balances in memory and mirrors each one to the preferences. A resource must
 * be registered before use: every other operation looks it up through Find, which logs an error
 * and gives null for an unknown id. Changes follow one order: work out the value, store it, update
 * memory, then notify.
 */
#include "framework/gameplay/ResourcesManager.h"

#include <utility>

#include <fmt/format.h>

#include "framework/core/Log/Debugger.h"
#include "framework/gameplay/PrefsExtension.h"

namespace ZBGameplay {

void ResourcesManager::RegisterResource(const std::string& resourceId) {
    // A second registration keeps the current balance and sends no notification.
    if (m_resourcesValues.contains(resourceId)) {
        ZB_LOG_ERROR(ZBCore::LogSystem::ECONOMY, "ResourcesManager: resource '{}' is already registered", resourceId);
        return;
    }
    const int64_t value = PrefsExtension::GetLong(PREFS_RESOURCE + resourceId, 0);
    m_resourcesValues.emplace(resourceId, value);
    // Listeners also hear the starting value, which is the saved one, or 0 on first use.
    SendResourceValueChanged(resourceId, value);
}

int64_t ResourcesManager::GetResource(const std::string& resourceId) const {
    const int64_t* value = Find(resourceId, "GetResource");
    // An unknown resource reads as 0, the same as an empty one; only the log tells them apart.
    return value != nullptr ? *value : 0;
}

void ResourcesManager::Add(const std::string& resourceId, int64_t value) {
    int64_t* current = Find(resourceId, "Add");
    if (current == nullptr) {
        return;
    }
    const int64_t next = *current + value;
    Store(resourceId, next);
    *current = next;
    // Sent last, so a listener that calls GetResource gets the new balance.
    SendResourceValueChanged(resourceId, next);
}

void ResourcesManager::OverrideValue(const std::string& resourceId, int64_t newValue) {
    int64_t* current = Find(resourceId, "OverrideValue");
    if (current == nullptr) {
        return;
    }
    Store(resourceId, newValue);
    *current = newValue;
    SendResourceValueChanged(resourceId, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, int64_t cost) {
    int64_t* current = Find(resourceId, "Purchase");
    // Spending the exact balance is allowed: 50 held and a cost of 50 leaves 0, while a cost of 51
    // returns false and changes nothing.
    if (current == nullptr || *current < cost) {
        return false;
    }
    const int64_t next = *current - cost;
    Store(resourceId, next);
    *current = next;
    SendResourceValueChanged(resourceId, next);
    return true;
}

bool ResourcesManager::CanAfford(const std::string& resourceId, int64_t cost) const {
    const int64_t* current = Find(resourceId, "CanAfford");
    return current != nullptr && *current >= cost;
}

int64_t* ResourcesManager::Find(const std::string& resourceId, const char* operation) {
    // as_const selects the const overload; without it this function would call itself endlessly.
    // Casting const away is valid because this object is not const here.
    return const_cast<int64_t*>(std::as_const(*this).Find(resourceId, operation));
}

const int64_t* ResourcesManager::Find(const std::string& resourceId, const char* operation) const {
    const auto it = m_resourcesValues.find(resourceId);
    if (it == m_resourcesValues.end()) {
        ZB_LOG_ERROR(ZBCore::LogSystem::ECONOMY, "ResourcesManager.{}: resource '{}' was never registered", operation,
                     resourceId);
        return nullptr;
    }
    return &it->second;
}

void ResourcesManager::Store(const std::string& resourceId, int64_t value) {
    PrefsExtension::SetLong(PREFS_RESOURCE + resourceId, value);
}

} // namespace ZBGameplay
