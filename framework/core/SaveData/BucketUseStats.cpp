/*
 * Claims the item keys for session, boot, play and install statistics for one bucket, so that the
 * store can route reads and writes by key.
 */
#include "framework/core/SaveData/BucketUseStats.h"

namespace ZBCore::SaveData {

void BucketUseStats::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    // The first bucket to register a key keeps it, so none of these may also be claimed elsewhere.
    RegisterKey(keyBucketDict, STATS_SESSION_COUNT);
    RegisterKey(keyBucketDict, STATS_BOOT_COUNT);
    RegisterKey(keyBucketDict, STATS_INSTALL_TIME);
    RegisterKey(keyBucketDict, STATS_SESSION_COUNT_THIS_VERSION);
    RegisterKey(keyBucketDict, STATS_BOOT_COUNT_THIS_VERSION);
    RegisterKey(keyBucketDict, STATS_SESSION_FINISHED_TIME_STAMP);
    RegisterKey(keyBucketDict, ACCUMULATIVE_SESSION_TIME);
    RegisterKey(keyBucketDict, TOTAL_NUMBER_OF_PLAYS);
    RegisterKey(keyBucketDict, INTERSTITIALS_WATCHED);
    RegisterKey(keyBucketDict, CURRENT_INSTALL_VERSION);
    RegisterKey(keyBucketDict, ORIGINAL_INSTALL_VERSION);
}

} // namespace ZBCore::SaveData
