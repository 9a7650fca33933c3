#pragma once
// Save bucket "Audio": the player's music and sound-effect switches.

#include "framework/core/SaveData/BucketBase.h"

namespace ZBCore::SaveData {

class BucketAudio : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "Audio";
    static constexpr const char* MUSIC_ENABLED = "MUSIC_ENABLED";
    static constexpr const char* SFX_ENABLED = "SFX_ENABLED";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

} // namespace ZBCore::SaveData
