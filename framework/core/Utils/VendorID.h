#pragma once
// The device's vendor id for analytics: made once and kept in the save store under "vendor_id"
// (bucket "BUCKET_DEVICE"). Made as the upper-case MD5 of the device identifier (itself a
// per-application hash, never the raw machine id), or, when the device has none ("n/a"),
// FALLBACK_PREFIX followed by the MD5 of the current epoch milliseconds and a random number.

#include <string>
#include <string_view>

#include "framework/core/CoreServicesFwd.h"

namespace ZBCore::Utils {

class VendorID {
public:
    static constexpr const char* FALLBACK_PREFIX = "patrolday:";

    // Through the hub's save store; without one, a value kept in memory for the run.
    static std::string Get();
    // The stored value, else a new one from `deviceIdentifier` stored into `store` (when given).
    static std::string Get(SaveData::SaveDataManager* store, std::string_view deviceIdentifier);
    static std::string Make(std::string_view deviceIdentifier);
};

} // namespace ZBCore::Utils
