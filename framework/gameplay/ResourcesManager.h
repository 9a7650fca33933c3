#pragma once
// Named 64-bit counters ("resources") beyond the bank, each kept in the stored preferences under
// "Resource_" + id as decimal text. A resource exists in memory only after RegisterResource; every
// change is written at once (it reaches disk at the next flush). Resources send no analytics.
//
// Misuse never throws: an id that was never registered is logged as an error and the operation
// answers 0 / false and changes nothing; registering an id twice is logged and keeps the first value.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "framework/core/Utils/MonoSingleton.h"

namespace ZBGameplay {

class ResourcesManager : public ZBCore::Utils::MonoSingleton<ResourcesManager> {
public:
    static constexpr const char* PREFS_RESOURCE = "Resource_";

    // Raised with the resource id (`name`) and its new value (`longInteger`).
    static inline engine::Event<const std::string&, int64_t> ResourceValueChanged;

    // Every user registers its own resources.
    void Init() override {}

    void RegisterResource(const std::string& resourceId);
    int64_t GetResource(const std::string& resourceId) const;
    void Add(const std::string& resourceId, int64_t value);
    void OverrideValue(const std::string& resourceId, int64_t newValue);
    bool Purchase(const std::string& resourceId, int64_t cost);
    bool CanAfford(const std::string& resourceId, int64_t cost) const;
    bool IsRegistered(const std::string& resourceId) const { return m_resourcesValues.contains(resourceId); }

    static void SendResourceValueChanged(const std::string& resource, int64_t newValue) {
        ResourceValueChanged.Raise(resource, newValue);
    }

private:
    // Null (with the error logged) when the id was never registered.
    int64_t* Find(const std::string& resourceId, const char* operation);
    const int64_t* Find(const std::string& resourceId, const char* operation) const;
    void Store(const std::string& resourceId, int64_t value);

    std::map<std::string, int64_t, std::less<>> m_resourcesValues;
};

} // namespace ZBGameplay
