#pragma once
// This game's buckets: the gameplay framework's progression bucket, then the game's own. Placed in the
// boot scene as "ProjectSaveDataInterface"; also usable on its own (tests, tools) as a plain delegate.

#include "framework/core/Interface/SaveDataInterface.h"

class ProjectSaveDataInterface : public ZBCore::Interface::SaveDataInterface {
public:
    ProjectSaveDataInterface() = default;
    ProjectSaveDataInterface(const ProjectSaveDataInterface& other) : ZBCore::Interface::SaveDataInterface(other) {}

    void CreateProjectBuckets(ZBCore::SaveData::SaveDataManager::BucketList& bucketsToAdd) override;
};
