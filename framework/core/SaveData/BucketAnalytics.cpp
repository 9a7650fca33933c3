/*
 * Enters its one key in the key-to-bucket table, after the base's own keys.
 */
#include "framework/core/SaveData/BucketAnalytics.h"

namespace ZBCore::SaveData {

void BucketAnalytics::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, SENT_PLAYER_INSTALL_EVENT);
}

} // namespace ZBCore::SaveData
