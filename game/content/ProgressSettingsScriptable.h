#pragma once
// Reward and progress table of one correct verdict. The table is chosen by the driver's correct
// verdict, the row by the verdict the player gave; negative values are allowed.

#include <cstdint>

#include "engine/content/Record.h"

class ProgressSettingsScriptable : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("letGoProgress", &ProgressSettingsScriptable::letGoProgress)
            .Field("fineProgress", &ProgressSettingsScriptable::fineProgress)
            .Field("arrestProgress", &ProgressSettingsScriptable::arrestProgress)
            .Field("letGoReward", &ProgressSettingsScriptable::letGoReward)
            .Field("finedReward", &ProgressSettingsScriptable::finedReward)
            .Field("arrestedReward", &ProgressSettingsScriptable::arrestedReward);
    }

    float letGoProgress = 0.0f;  // level progress (0..1 scale) for a let-go verdict
    float fineProgress = 0.0f;   // for a fine
    float arrestProgress = 0.0f; // for an arrest
    int32_t letGoReward = 0;     // money for a let-go verdict
    int32_t finedReward = 0;     // for a fine
    int32_t arrestedReward = 0;  // for an arrest
};
