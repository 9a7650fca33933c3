/*
 * Claims the item keys for progress, money, score, experience, upgrades, cosmetics and the prize
 * box for one bucket, so that the store can find the bucket from a key alone. Only the bare keys
 * are registered here; values and sub keys arrive later through the store.
 */
#include "framework/core/SaveData/BucketGameplaySubmodule.h"

namespace ZBCore::SaveData {

void BucketGameplaySubmodule::AddKeys(KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    // A new item key needs its own line here, because the store logs and drops writes to a key
    // that no bucket registered.
    RegisterKey(keyBucketDict, PROGRESS_MANAGER_LEVEL);
    RegisterKey(keyBucketDict, PROGRESS_MANAGER_STAGE);
    RegisterKey(keyBucketDict, SIMPLE_BANK_MONEY);
    RegisterKey(keyBucketDict, SCORE_MANAGER_BEST_SCORE);
    RegisterKey(keyBucketDict, EXP_MANAGER_CURRENT_XP);
    RegisterKey(keyBucketDict, EXP_MANAGER_CURRENT_LEVEL);
    RegisterKey(keyBucketDict, UPGRADE_MANAGER_UPGRADE);
    RegisterKey(keyBucketDict, WHILE_AWAY_TIME_STAMP);
    RegisterKey(keyBucketDict, UPGRADE_PURCHASED);
    RegisterKey(keyBucketDict, UPGRADE_UNAFFORD_COUNT);
    RegisterKey(keyBucketDict, UPGRADE_AFFORD_COUNT);
    RegisterKey(keyBucketDict, DOUBLE_BUTTON_IGNORE_COUNT);
    RegisterKey(keyBucketDict, UNLOCKED_ITEMS);
    RegisterKey(keyBucketDict, SKIPPED_ITEMS);
    RegisterKey(keyBucketDict, CURRENT_COSMETIC_ITEM);
    RegisterKey(keyBucketDict, SEEN_COSMETICS);
    RegisterKey(keyBucketDict, PRIZE_BOX_KEYS);
    RegisterKey(keyBucketDict, PRIZE_BOX_CURRENT_INDEX);
    RegisterKey(keyBucketDict, VISITS_TO_PRIZE_BOX_SCREEN);
    RegisterKey(keyBucketDict, VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC);
    RegisterKey(keyBucketDict, COSMETIC_UNLOCK_INDEX);
    RegisterKey(keyBucketDict, PROGRESS_REWARD_CURRENT_PERCENT);
}

} // namespace ZBCore::SaveData
