/*
 * Pairs a stored entry's name with the one item key that AddKeys maps to this bucket.
 */
#pragma once
// Save bucket "BUCKET_HAPTIC_MANAGER": the player's haptics switch.

#include "framework/core/SaveData/BucketBase.h"

namespace ZBCore::SaveData {

class BucketHaptic : public BucketBase {
public:
    // Changing this text would leave entries already stored under the old name unread.
    static constexpr const char* BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";
    static constexpr const char* HAPTIC_ENABLED = "haptic_enabled";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

} // namespace ZBCore::SaveData
