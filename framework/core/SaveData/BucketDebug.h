#pragma once
// Save bucket "BUCKET_DEBUG": the developer debug menu's per-system logging switches.

#include "framework/core/SaveData/BucketBase.h"

namespace ZBCore::SaveData {

class BucketDebug : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_DEBUG";
    static constexpr const char* DEBUGGER_SETTINGS = "debugger_settings";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

} // namespace ZBCore::SaveData
