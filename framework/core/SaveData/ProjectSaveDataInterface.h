#pragma once
// This game's buckets: the gameplay framework's progression bucket, then the game's own.

#include "framework/core/SaveData/SaveDataInterface.h"

class ProjectSaveDataInterface : public ZBCore::Interface::SaveDataInterface {
public:
    void CreateProjectBuckets(ZBCore::SaveData::SaveDataManager::BucketList& bucketsToAdd) override;
};
