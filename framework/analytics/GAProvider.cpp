/*
 * Turns the game's progress state and phase into the status and name parts of one ProgressionSdk
 * call. Constructing the provider initialises that SDK, so it is ready before the first report.
 */
#include "framework/analytics/GAProvider.h"

#include "framework/analytics/ProgressionSdk.h"

namespace ZBAnalytics::Analytics {

GAProvider::GAProvider() : Provider(NAME) {
    ProgressionSdk::Initialize();
}

void GAProvider::SendProgressionEvent(int levelNumber, int stageNumber, ProgressPhase progressPhase,
                                      ProgressState progressState, int score) {
    // Start is the fallback: a state other than COMPLETE or FAIL is reported as a start.
    ProgressionSdk::Status status = ProgressionSdk::Status::Start;
    if (progressState == ProgressState::COMPLETE) {
        status = ProgressionSdk::Status::Complete;
    } else if (progressState == ProgressState::FAIL) {
        status = ProgressionSdk::Status::Fail;
    }
    // Level 3, stage 2 with the boss and score -1 gives "Level_3", "Stage_2", "Fight_With_Boss"
    // and no score; a score of 0 is still passed on.
    ProgressionSdk::AddProgressionEvent(
        status, "Level_" + std::to_string(levelNumber), "Stage_" + std::to_string(stageNumber),
        progressPhase == ProgressPhase::FIGHT_WITH_BOSS ? "Fight_With_Boss" : "Level_Progress",
        score != -1 ? std::optional<int>(score) : std::nullopt);
}

} // namespace ZBAnalytics::Analytics
