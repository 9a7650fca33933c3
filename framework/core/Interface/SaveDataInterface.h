#pragma once
// The scene side of the save store: a component placed in the boot scene that names the buckets the
// project adds to the framework's own. The bootstrap hands it to the save store at start-up; it is
// asked once, during SaveDataManager::Initialise, and needs no lifecycle of its own.

#include "engine/core/Component.h"
#include "framework/core/SaveData/SaveDataManager.h"

namespace ZBCore::Interface {

class SaveDataInterface : public engine::Component, public SaveData::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(SaveData::SaveDataManager::BucketList& bucketsToAdd) override = 0;

protected:
    SaveDataInterface() = default;
    SaveDataInterface(const SaveDataInterface& other) : engine::Component(other) {}
};

} // namespace ZBCore::Interface
