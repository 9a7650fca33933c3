/*
 * Supplies the save store with this game's buckets, made anew on each call and handed over with
 * their ownership.
 */
#include "framework/core/Interface/ProjectSaveDataInterface.h"

#include "framework/core/SaveData/BucketGameplay.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"

// Appends, so buckets already in the list keep their places.
void ProjectSaveDataInterface::CreateProjectBuckets(ZBCore::SaveData::SaveDataManager::BucketList& bucketsToAdd) {
    bucketsToAdd.push_back(std::make_unique<ZBCore::SaveData::BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<ZBCore::SaveData::BucketGameplay>());
}
