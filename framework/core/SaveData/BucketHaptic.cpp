/*
 * Ties the haptics bucket's single item key to this bucket, after the base registration.
 */
#include "framework/core/SaveData/BucketHaptic.h"

namespace ZBCore::SaveData {

void BucketHaptic::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, HAPTIC_ENABLED);
}

} // namespace ZBCore::SaveData
