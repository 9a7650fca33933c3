#pragma once
// Save bucket "BUCKET_ANALYTICS": analytics bookkeeping: whether the player-install event went out.

#include "framework/core/SaveData/BucketBase.h"

namespace ZBCore::SaveData {

class BucketAnalytics : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_ANALYTICS";
    static constexpr const char* SENT_PLAYER_INSTALL_EVENT = "sent_player_install_event";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

} // namespace ZBCore::SaveData
