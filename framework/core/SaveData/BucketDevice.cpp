/*
 * Ties the device bucket's single item key to this bucket, after the base registration.
 */
#include "framework/core/SaveData/BucketDevice.h"

namespace ZBCore::SaveData {

void BucketDevice::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, VENDOR_ID);
}

} // namespace ZBCore::SaveData
