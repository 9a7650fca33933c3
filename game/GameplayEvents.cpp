/*
 * Forwards each game happening to its own shared event slot, so the code that raises it and the
 * code that reacts need not know each other. Every function makes one Raise call and hands its
 * arguments on unchanged, without checks, stored state or any follow-up event. Handlers have
 * finished by the time a call returns, so the order in which a caller sends events is the order in
 * which listeners see them.
 */
#include "game/GameplayEvents.h"

void GameplayEvents::SendScanButtonPressed() {
    ScanButtonPressed.Raise();
}
void GameplayEvents::SendPullOverButtonPressed() {
    PullOverButtonPressed.Raise();
}
void GameplayEvents::SendSpikesButtonPressed() {
    SpikesButtonPressed.Raise();
}
void GameplayEvents::SendLetGoPressed() {
    LetGoPressed.Raise();
}
void GameplayEvents::SendFinePressed() {
    FinePressed.Raise();
}
void GameplayEvents::SendArrestPressed() {
    ArrestPressed.Raise();
}
// Handlers receive the text as a const reference, so one that needs it after the call must keep
// its own copy.
void GameplayEvents::SendChaseStarted(const std::string& carDescription) {
    ChaseStarted.Raise(carDescription);
}
void GameplayEvents::SendGameStateChangedEvent(GameStates state) {
    GameStateChangedEvent.Raise(state);
}
// Nothing is clamped here; the caller has to bring the value into 0..1 first.
void GameplayEvents::SendProgressUpdatedEvent(float progress) {
    ProgressUpdatedEvent.Raise(progress);
}
void GameplayEvents::SendAnswerRatingEvent(RatingTypes rating, int32_t score, const std::string& displayText) {
    AnswerRating.Raise(rating, score, displayText);
}
void GameplayEvents::SendCopSceneFinishedEvent() {
    CopSceneFinishedEvent.Raise();
}
void GameplayEvents::SendPlayerCrashedEvent() {
    PlayerCrashedEvent.Raise();
}
void GameplayEvents::SendEscapedEvent() {
    EscapedEvent.Raise();
}
void GameplayEvents::SendShowEmojiEvent(RoundResults results, InvestigationType investigation) {
    ShowEmojiEvent.Raise(results, investigation);
}
void GameplayEvents::SendHideEmojiEvent() {
    HideEmojiEvent.Raise();
}
void GameplayEvents::SendShowFTUEEvent(FTUETypes ftue) {
    ShowFTUEEvent.Raise(ftue);
}
void GameplayEvents::SendHideFTUEEvent() {
    HideFTUEEvent.Raise();
}
void GameplayEvents::SendLevelCompleteEvent() {
    LevelComplete.Raise();
}
void GameplayEvents::SendStageCompleteEvent() {
    StageComplete.Raise();
}
void GameplayEvents::SendGameOverEvent() {
    GameOver.Raise();
}
void GameplayEvents::SendRestartGameEvent() {
    RestartedGame.Raise();
}
void GameplayEvents::SendGameStartedEvent() {
    GameStarted.Raise();
}

// The arguments are two different scoped enums, so swapping them does not compile and comparing
// them needs an explicit mapping: RoundResults::FINED corresponds to InvestigationType::FINE.
void GameplayEvents::SendVerdictJudged(RoundResults verdict, InvestigationType deserved) {
    VerdictJudged.Raise(verdict, deserved);
}

void GameplayEvents::SendRecordShown() {
    RecordShown.Raise();
}
