/*
 * Ties the debug bucket's single item key to this bucket, after the base registration.
 */
#include "framework/core/SaveData/BucketDebug.h"

namespace ZBCore::SaveData {

void BucketDebug::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, DEBUGGER_SETTINGS);
}

} // namespace ZBCore::SaveData
