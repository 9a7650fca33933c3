/*
 * Enters the item count and item JSON keys in the key-to-bucket table, after the base's.
 */
#include "framework/core/SaveData/BucketAnalyticsProviderLocalStorage.h"

namespace ZBCore::SaveData {

void BucketAnalyticsProviderLocalStorage::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, ITEM_COUNT);
    RegisterKey(keyBucketDict, ITEM_JSON);
}

} // namespace ZBCore::SaveData
