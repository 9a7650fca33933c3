#pragma once
// Save bucket "BUCKET_DEVICE": the device's identity for the analytics providers.

#include "framework/core/SaveData/BucketBase.h"

namespace ZBCore::SaveData {

class BucketDevice : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_DEVICE";
    static constexpr const char* VENDOR_ID = "vendor_id";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

} // namespace ZBCore::SaveData
