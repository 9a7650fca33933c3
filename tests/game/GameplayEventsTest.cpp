/*
 * Checks that each gameplay event is wired to its own send function and delivers the right
 * arguments. A table describes every event under test as a set of closures, so one loop can
 * subscribe, send and unsubscribe without knowing the differing signatures. The other tests use a
 * member handler on the state event. The events are static and outlive each test, so every test
 * must remove its listeners before its locals go away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/GameplayEvents.h"

namespace {

// One row per event: how to listen to it (recording what arrives), and how to send it.
struct EventRow {
    const char* name;
    // Returns the subscription id, which has to be handed back to unsubscribe of the same row.
    std::function<int(std::vector<std::string>& log)> subscribe;
    std::function<void(int id)> unsubscribe;
    std::function<void()> send;
    std::string expected; // what the listener records for the send above
};

// Hides an event's argument types behind the plain closures of EventRow. Format turns the
// arguments into text, and the event name is put in front of both the recorded and the expected
// text, so a line from the wrong event can't match. The event is captured by reference, which
// holds because the events are static.
template <class Event, class Format>
EventRow Row(const char* name, Event& event, std::function<void()> send, std::string expected, Format format) {
    return EventRow{
        name,
        [&event, name, format](std::vector<std::string>& log) {
            // The generic parameter pack lets this one lambda fit any event signature. It keeps a
            // reference to the log, so the log must outlive the subscription.
            return event.Subscribe([&log, name, format](auto... args) { log.push_back(name + format(args...)); });
        },
        [&event](int id) { event.Unsubscribe(id); },
        std::move(send),
        name + expected,
    };
}

// For events without arguments: the recorded line is just the name. The format lambda takes no
// parameters, so an event that carries a value needs Row instead.
template <class Event> EventRow Basic(const char* name, Event& event, void (*send)()) {
    return Row(name, event, send, "", [] { return std::string(); });
}

std::vector<EventRow> AllEvents() {
    using E = GameplayEvents;
    // Arguments are chosen to have one predictable text: 0.75f is exact in binary and
    // std::to_string prints six decimals, giving ":0.750000".
    return {
        Basic("ScanButtonPressed", E::ScanButtonPressed, &E::SendScanButtonPressed),
        Basic("PullOverButtonPressed", E::PullOverButtonPressed, &E::SendPullOverButtonPressed),
        Basic("SpikesButtonPressed", E::SpikesButtonPressed, &E::SendSpikesButtonPressed),
        Basic("LetGoPressed", E::LetGoPressed, &E::SendLetGoPressed),
        Basic("FinePressed", E::FinePressed, &E::SendFinePressed),
        Basic("ArrestPressed", E::ArrestPressed, &E::SendArrestPressed),
        Row(
            "ChaseStarted", E::ChaseStarted, [] { E::SendChaseStarted("red van"); }, ":red van",
            [](const std::string& text) { return ":" + text; }),
        Row(
            "GameStateChangedEvent", E::GameStateChangedEvent,
            [] { E::SendGameStateChangedEvent(GameStates::INVESTIGATION_SCENE); }, ":INVESTIGATION_SCENE",
            [](GameStates s) { return ":" + EnumName(s); }),
        Row(
            "ProgressUpdatedEvent", E::ProgressUpdatedEvent, [] { E::SendProgressUpdatedEvent(0.75f); }, ":0.750000",
            [](float p) { return ":" + std::to_string(p); }),
        Row(
            "AnswerRating", E::AnswerRating, [] { E::SendAnswerRatingEvent(RatingTypes::BAD, -15, "Too harsh"); },
            ":BAD,-15,Too harsh",
            [](RatingTypes r, int32_t reward, const std::string& text) {
                // Joining all three values shows a swapped or dropped argument: BAD, -15 and "Too
                // harsh" become ":BAD,-15,Too harsh".
                return ":" + EnumName(r) + "," + std::to_string(reward) + "," + text;
            }),
        Basic("CopSceneFinishedEvent", E::CopSceneFinishedEvent, &E::SendCopSceneFinishedEvent),
        Basic("PlayerCrashedEvent", E::PlayerCrashedEvent, &E::SendPlayerCrashedEvent),
        Basic("EscapedEvent", E::EscapedEvent, &E::SendEscapedEvent),
        Row(
            "ShowEmojiEvent", E::ShowEmojiEvent,
            [] { E::SendShowEmojiEvent(RoundResults::PULLED_OVER, InvestigationType::FINE); }, ":PULLED_OVER,FINE",
            [](RoundResults r, InvestigationType i) { return ":" + EnumName(r) + "," + EnumName(i); }),
        Basic("HideEmojiEvent", E::HideEmojiEvent, &E::SendHideEmojiEvent),
        Row(
            "ShowFTUEEvent", E::ShowFTUEEvent, [] { E::SendShowFTUEEvent(FTUETypes::SPIKES); }, ":SPIKES",
            [](FTUETypes f) { return ":" + EnumName(f); }),
        Basic("HideFTUEEvent", E::HideFTUEEvent, &E::SendHideFTUEEvent),
        Basic("LevelComplete", E::LevelComplete, &E::SendLevelCompleteEvent),
        Basic("StageComplete", E::StageComplete, &E::SendStageCompleteEvent),
        Basic("GameOver", E::GameOver, &E::SendGameOverEvent),
        Basic("RestartedGame", E::RestartedGame, &E::SendRestartGameEvent),
        Basic("GameStarted", E::GameStarted, &E::SendGameStartedEvent),
    };
}

// A listener written the way game objects are: a member handler per event.
struct StateListener {
    // In order of arrival, repeats included.
    std::vector<GameStates> states;
    void Gameplay_StateChanged(GameStates state) { states.push_back(state); }
};

} // namespace

// All listeners are attached at once before anything is sent, so a send that raises a second or a
// wrong event leaves an extra or different line in the log.
TEST(GameplayEvents, EachSendReachesOnlyTheListenersOfItsOwnEvent) {
    const std::vector<EventRow> rows = AllEvents();
    // Pins the size of the table; adding or removing a row means changing this number too.
    ASSERT_EQ(rows.size(), 22u);
    std::vector<std::string> log;
    std::vector<int> ids;
    for (const EventRow& row : rows) {
        // ids runs parallel to rows: ids[i] belongs to rows[i].
        ids.push_back(row.subscribe(log));
    }
    for (const EventRow& row : rows) {
        log.clear();
        row.send();
        // Comparing the whole log, not just its last line, also catches an event that is raised
        // twice or not at all.
        EXPECT_EQ(log, std::vector<std::string>{row.expected}) << row.name;
    }
    // The listeners refer to the local log, so leaving one attached would let a later test write
    // into a destroyed vector.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].unsubscribe(ids[i]);
    }
    // Unsubscribed: every send now does nothing, and the slots are empty again.
    log.clear();
    for (const EventRow& row : rows) {
        row.send();
    }
    EXPECT_TRUE(log.empty());
}

TEST(GameplayEvents, SendsWithNobodyListeningLeaveOtherListenersAlone) {
    // The verdict buttons raise their events with no listener; a listener on the state event must
    // see nothing from them.
    StateListener listener;
    // A member handler is identified by the object and method pair, so no id has to be kept for
    // removing it.
    GameplayEvents::GameStateChangedEvent.Subscribe(&listener, &StateListener::Gameplay_StateChanged);
    GameplayEvents::SendLetGoPressed();
    GameplayEvents::SendFinePressed();
    GameplayEvents::SendArrestPressed();
    GameplayEvents::SendLevelCompleteEvent();
    GameplayEvents::SendGameOverEvent();
    EXPECT_TRUE(listener.states.empty());
    EXPECT_EQ(GameplayEvents::LetGoPressed.Count(), 0u);
    // The same state twice is still two raises.
    GameplayEvents::SendGameStateChangedEvent(GameStates::COP_SCENE);
    GameplayEvents::SendGameStateChangedEvent(GameStates::COP_SCENE);
    // The result reports whether the pair was found. The removal has to happen in this test
    // because the slot holds a pointer to a local object.
    EXPECT_TRUE(GameplayEvents::GameStateChangedEvent.Unsubscribe(&listener, &StateListener::Gameplay_StateChanged));
    EXPECT_EQ(listener.states, (std::vector<GameStates>{GameStates::COP_SCENE, GameStates::COP_SCENE}));
}

// Subscriptions are not merged: the same pair added twice is two entries, and Unsubscribe takes
// away one. The counts show it: two calls, then one more makes 3, where removing both would leave
// 2 and removing none would give 4.
TEST(GameplayEvents, AMemberHandlerSubscribedTwiceIsCalledTwiceAndRemovedOneAtATime) {
    StateListener listener;
    auto& slot = GameplayEvents::GameStateChangedEvent;
    slot.Subscribe(&listener, &StateListener::Gameplay_StateChanged);
    slot.Subscribe(&listener, &StateListener::Gameplay_StateChanged);
    GameplayEvents::SendGameStateChangedEvent(GameStates::INTRO);
    EXPECT_EQ(listener.states.size(), 2u);
    slot.Unsubscribe(&listener, &StateListener::Gameplay_StateChanged);
    GameplayEvents::SendGameStateChangedEvent(GameStates::INTRO);
    EXPECT_EQ(listener.states.size(), 3u);
    slot.Unsubscribe(&listener, &StateListener::Gameplay_StateChanged);
    // Holds only if earlier tests also left this shared slot empty.
    EXPECT_EQ(slot.Count(), 0u);
}
