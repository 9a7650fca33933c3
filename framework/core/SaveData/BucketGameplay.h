#pragma once
// Save bucket "BUCKET_GAMEPLAY": the game's own saved values.

#include "framework/core/SaveData/BucketBase.h"

namespace ZBCore::SaveData {

class BucketGameplay : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAY";
    static constexpr const char* SAMPLE_KEY = "sample_ley";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

} // namespace ZBCore::SaveData
