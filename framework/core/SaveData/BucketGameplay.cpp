/*
 * Ties the gameplay bucket's single item key to this bucket, after the base registration.
 */
#include "framework/core/SaveData/BucketGameplay.h"

namespace ZBCore::SaveData {

void BucketGameplay::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, SAMPLE_KEY);
}

} // namespace ZBCore::SaveData
