#pragma once
// The project's side of the save store: it names the buckets the game adds to the framework's own.

#include "framework/core/SaveData/SaveDataManager.h"

namespace ZBCore::Interface {

class SaveDataInterface : public SaveData::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(SaveData::SaveDataManager::BucketList& bucketsToAdd) override = 0;
};

} // namespace ZBCore::Interface
