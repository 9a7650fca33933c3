#pragma once
// Save bucket "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE": analytics events kept on the device by the local-storage
// provider.

#include "framework/core/SaveData/BucketBase.h"

namespace ZBCore::SaveData {

class BucketAnalyticsProviderLocalStorage : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE";
    static constexpr const char* ITEM_COUNT = "item_count";
    static constexpr const char* ITEM_JSON = "item_json";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

} // namespace ZBCore::SaveData
