/*
 * Derives one id per device and keeps it stable: a stored id wins, otherwise one is made and
 * written back. Without a save store the id lives in a static for the run.
 */
#include "framework/core/Utils/VendorID.h"

#include <fmt/format.h>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Md5.h"
#include "framework/core/SaveData/BucketDevice.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/Umbrella.h"

namespace ZBCore::Utils {

std::string VendorID::Make(std::string_view deviceIdentifier) {
    if (deviceIdentifier != engine::DeviceInfo::UNKNOWN_IDENTIFIER) {
        return engine::Md5::HexUpper(deviceIdentifier);
    }
    return FALLBACK_PREFIX +
           engine::Md5::HexUpper(fmt::format("{}{}", Stats::UseStatsManager::Now(), engine::Guid::RandomNumber()));
}

std::string VendorID::Get(SaveData::SaveDataManager* store, std::string_view deviceIdentifier) {
    if (store != nullptr) {
        // An empty string doubles as the mark for nothing stored, which is why it is the default
        // here.
        std::string stored = store->GetString(SaveData::BucketDevice::VENDOR_ID, {}, "");
        if (!stored.empty()) {
            return stored;
        }
    }
    std::string made = Make(deviceIdentifier);
    if (store != nullptr) {
        store->SetString(SaveData::BucketDevice::VENDOR_ID, {}, made);
    }
    return made;
}

std::string VendorID::Get() {
    const CoreAccess* core = Umbrella::Instance().Core();
    if (SaveData::SaveDataManager* store = core != nullptr ? core->GetSaveDataManager() : nullptr) {
        return Get(store, engine::DeviceInfo::deviceUniqueIdentifier());
    }
    // Made on the first call that finds no store, then reused. A fallback id contains a random
    // number, so making it afresh would give each call a different answer.
    static const std::string s_unsaved = Make(engine::DeviceInfo::deviceUniqueIdentifier());
    return s_unsaved;
}

} // namespace ZBCore::Utils
