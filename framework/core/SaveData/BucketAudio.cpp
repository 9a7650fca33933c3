/*
 * Enters the two switch keys in the key-to-bucket table, after the base's own.
 */
#include "framework/core/SaveData/BucketAudio.h"

namespace ZBCore::SaveData {

void BucketAudio::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, MUSIC_ENABLED);
    RegisterKey(keyBucketDict, SFX_ENABLED);
}

} // namespace ZBCore::SaveData
