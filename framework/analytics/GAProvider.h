#pragma once
// The analytics SDK's provider ("GA"): reports level progression; every other event is ignored.

#include "framework/analytics/Provider.h"

namespace ZBAnalytics::Analytics {

class GAProvider : public Provider {
public:
    static constexpr const char* NAME = "GA";

    // Initialises the analytics SDK.
    GAProvider();
    // One SDK progression event: "Level_" + level, "Stage_" + stage, "Fight_With_Boss" or
    // "Level_Progress"; the score only when it is not −1.
    void SendProgressionEvent(int levelNumber, int stageNumber, ProgressPhase progressPhase,
                              ProgressState progressState, int score) override;
    void LogEventInternal(const std::string&, const ParamMap*) override {}
};

} // namespace ZBAnalytics::Analytics
