#pragma once
// The game's publish-and-subscribe hub. Raisers call the Send... functions; listeners subscribe when
// they are created and unsubscribe, with the same handler, when they are destroyed:
//
//   GameplayEvents::GameStateChangedEvent.Subscribe(this, &GameScreen::Gameplay_StateChanged);
//   GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &GameScreen::Gameplay_StateChanged);
//
// A Send with nobody listening does nothing. Handlers run synchronously in subscription order on a
// snapshot of the list (see engine/event). The slots live for the whole run and are never cleared
// between levels. The hub holds no other state and sends no analytics.

#include <cstdint>
#include <string>

#include "engine/event/Event.h"
#include "game/GameEnums.h"

struct GameplayEvents {
    // Callback types; IntDelegate, BoolDelegate and LongDelegate are declared but no event uses them.
    using BasicDelegate = void();
    using IntDelegate = void(int32_t integer);
    using StringDelegate = void(const std::string& text);
    using BoolDelegate = void(bool boolean);
    using FloatDelegate = void(float floatValue);
    using LongDelegate = void(int64_t longInteger);
    using GameStateDelegate = void(GameStates state);
    using RatingDelegate = void(RatingTypes rating, int32_t reward, const std::string& displayText);
    using EmojiDelegate = void(RoundResults results, InvestigationType investigation);
    using FTUEDelegate = void(FTUETypes ftueType);
    using VerdictDelegate = void(RoundResults verdict, InvestigationType deserved);

    // The event slot for a callback type: Slot<GameStateDelegate> is engine::Event<GameStates>.
    template <class Signature> struct SlotOf;
    template <class... Args> struct SlotOf<void(Args...)> { using type = engine::Event<Args...>; };
    template <class Signature> using Slot = typename SlotOf<Signature>::type;

    static inline Slot<BasicDelegate> ScanButtonPressed;
    static inline Slot<BasicDelegate> PullOverButtonPressed;
    static inline Slot<BasicDelegate> SpikesButtonPressed;
    static inline Slot<BasicDelegate> LetGoPressed;
    static inline Slot<BasicDelegate> FinePressed;
    static inline Slot<BasicDelegate> ArrestPressed;
    static inline Slot<StringDelegate> ChaseStarted;
    static inline Slot<GameStateDelegate> GameStateChangedEvent; // raised only by the state controller
    static inline Slot<FloatDelegate> ProgressUpdatedEvent;      // clamped level progress 0..1
    static inline Slot<RatingDelegate> AnswerRating;
    static inline Slot<BasicDelegate> CopSceneFinishedEvent;
    static inline Slot<BasicDelegate> PlayerCrashedEvent;
    static inline Slot<BasicDelegate> EscapedEvent;
    static inline Slot<EmojiDelegate> ShowEmojiEvent;
    static inline Slot<BasicDelegate> HideEmojiEvent;
    static inline Slot<FTUEDelegate> ShowFTUEEvent;
    static inline Slot<BasicDelegate> HideFTUEEvent;
    static inline Slot<BasicDelegate> LevelComplete;
    static inline Slot<BasicDelegate> StageComplete;
    static inline Slot<BasicDelegate> GameOver;
    static inline Slot<BasicDelegate> RestartedGame;
    static inline Slot<BasicDelegate> GameStarted;
    // The verdict given and the one the judged driver deserved, raised just before AnswerRating.
    static inline Slot<VerdictDelegate> VerdictJudged;
    // The laptop has shown the stopped driver's whole record: from now on a verdict may be given.
    static inline Slot<BasicDelegate> RecordShown;

    static void SendScanButtonPressed();
    static void SendPullOverButtonPressed();
    static void SendSpikesButtonPressed();
    static void SendLetGoPressed();
    static void SendFinePressed();
    static void SendArrestPressed();
    static void SendChaseStarted(const std::string& carDescription);
    static void SendGameStateChangedEvent(GameStates state);
    static void SendProgressUpdatedEvent(float progress);
    // `score` reaches the handlers' `reward` parameter.
    static void SendAnswerRatingEvent(RatingTypes rating, int32_t score, const std::string& displayText);
    static void SendCopSceneFinishedEvent();
    static void SendPlayerCrashedEvent();
    static void SendEscapedEvent();
    static void SendShowEmojiEvent(RoundResults results, InvestigationType investigation);
    static void SendHideEmojiEvent();
    static void SendShowFTUEEvent(FTUETypes ftue);
    static void SendHideFTUEEvent();
    static void SendLevelCompleteEvent();
    static void SendStageCompleteEvent();
    static void SendGameOverEvent();
    static void SendRestartGameEvent();
    static void SendGameStartedEvent();
    static void SendVerdictJudged(RoundResults verdict, InvestigationType deserved);
    static void SendRecordShown();
};
