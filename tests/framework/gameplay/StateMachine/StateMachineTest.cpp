/*
 * Drives a state machine through an owner whose callbacks write to a journal, so each test can
 * compare the exact order of exits, enters and updates. SetState only records a request; the next
 * Update carries it out by running the old state's exit, the new state's enter and then the new
 * state's update at time zero. State -1 means no state has been entered yet. The fixture fixes the
 * frame time, which makes the state times in the journal predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "framework/gameplay/StateMachine/StateMachine.h"
#include "tests/common/LogCapture.h"

using ZBGameplay::StateMachine;

namespace {

enum class States : int32_t { IDLE = 0, DRIVE = 1, STOP = 2, COUNT = 3 };

// An owner in the style of the car: it registers every state with callbacks that journal.
class Owner {
public:
    // Takes the state count as a plain integer together with the debug flag; passing true makes
    // the machine log requests and changes.
    explicit Owner(bool debug = false) : m_machine(static_cast<int32_t>(States::COUNT), debug) { RegisterAll(); }
    // Builds the machine through its enumeration constructor instead. The unnamed int is ignored,
    // and callers pass 0.
    Owner(States count, int) : m_machine(count) { RegisterAll(); }

    StateMachine m_machine;
    std::vector<std::string> journal;
    std::function<void()> onEnterDrive; // extra work inside a callback
    std::function<void()> onExitIdle;

private:
    void RegisterAll() {
        Register(States::IDLE, "idle");
        Register(States::DRIVE, "drive");
        Register(States::STOP, "stop");
    }
    void Register(States state, std::string name) {
        // The callbacks capture this, so an Owner must not be copied or moved once built. The name
        // is captured by value because the parameter ends with this call.
        m_machine.RegisterState(
            state,
            [this, name, state] {
                // The journal entry comes before the extra hook, so anything the hook causes
                // appears after it.
                journal.push_back(name + ":enter");
                if (state == States::DRIVE && onEnterDrive) {
                    onEnterDrive();
                }
            },
            [this, name] { journal.push_back(name + ":update@" + std::to_string(m_machine.GetStateTime())); },
            [this, name, state] {
                journal.push_back(name + ":exit");
                if (state == States::IDLE && onExitIdle) {
                    onExitIdle();
                }
            });
    }
};

class GameplayStateMachine : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // A quarter second is exact in binary, so sums such as 0.25 + 0.25 print as 0.500000 and
        // the journal strings can be compared whole.
        engine::Time::Mutable().deltaTime = 0.25f;
    }
    void TearDown() override { engine::Time::Reset(); }
};

} // namespace

TEST_F(GameplayStateMachine, ChangesWaitForTheNextUpdateAndTheEnteredStateUpdatesAtTimeZero) {
    Owner owner(States::COUNT, 0);
    EXPECT_EQ(owner.m_machine.GetState(), -1);
    owner.m_machine.SetState(States::IDLE);
    EXPECT_EQ(owner.m_machine.GetState(), -1);
    EXPECT_FALSE(owner.m_machine.IsState(States::IDLE)); // requested, not yet live
    EXPECT_TRUE(owner.journal.empty());
    owner.m_machine.Update();
    EXPECT_TRUE(owner.m_machine.IsState(States::IDLE));
    EXPECT_EQ(owner.m_machine.GetLastState(), -1);
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"idle:enter", "idle:update@0.000000"}));
    // No request is pending here, so only the update callback runs, with the clock advanced by one
    // frame to 0.25.
    owner.m_machine.Update();
    EXPECT_EQ(owner.journal.back(), "idle:update@0.250000");
    owner.m_machine.SetState(States::STOP);
    owner.m_machine.Update();
    EXPECT_EQ(owner.m_machine.GetLastState(), static_cast<int32_t>(States::IDLE));
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"idle:enter", "idle:update@0.000000", "idle:update@0.250000",
                                                       "idle:exit", "stop:enter", "stop:update@0.000000"}));
}

TEST_F(GameplayStateMachine, OnlyTheLastOfSeveralRequestsIsEntered) {
    Owner owner;
    owner.m_machine.SetState(States::IDLE);
    owner.m_machine.Update();
    owner.journal.clear();
    owner.m_machine.SetState(States::DRIVE);
    // Replaces the pending DRIVE request. DRIVE therefore gets neither an enter nor an exit, and
    // the journal goes straight from idle to stop.
    owner.m_machine.SetState(States::STOP);
    owner.m_machine.Update();
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"idle:exit", "stop:enter", "stop:update@0.000000"}));
}

TEST_F(GameplayStateMachine, RequestingTheLiveStateAgainKeepsTheClockRunning) {
    Owner owner;
    owner.m_machine.SetState(States::DRIVE);
    owner.m_machine.Update();
    owner.m_machine.Update();
    owner.journal.clear();
    // DRIVE is already live, so this request causes no exit or enter. The updates see 0, 0.25 and
    // then 0.5, where a re-entry would have started again at 0.
    owner.m_machine.SetState(States::DRIVE);
    owner.m_machine.Update();
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"drive:update@0.500000"}));
    EXPECT_FLOAT_EQ(owner.m_machine.GetStateTime(), 0.5f);
}

TEST_F(GameplayStateMachine, ARequestFromAnEnterCallbackWaitsOneMoreUpdate) {
    Owner owner;
    // The request is made while DRIVE is being entered. DRIVE still gets its first update in the
    // same call, and STOP is entered only by the following Update.
    owner.onEnterDrive = [&owner] { owner.m_machine.SetState(States::STOP); };
    owner.m_machine.SetState(States::DRIVE);
    owner.m_machine.Update();
    EXPECT_TRUE(owner.m_machine.IsState(States::DRIVE));
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"drive:enter", "drive:update@0.000000"}));
    owner.m_machine.Update();
    EXPECT_TRUE(owner.m_machine.IsState(States::STOP));
    EXPECT_EQ(owner.m_machine.GetLastState(), static_cast<int32_t>(States::DRIVE));
}

TEST_F(GameplayStateMachine, ARequestFromAnExitCallbackRedirectsTheChangeUnderWay) {
    Owner owner;
    owner.m_machine.SetState(States::IDLE);
    owner.m_machine.Update();
    owner.journal.clear();
    // Runs after the change to DRIVE has begun but before DRIVE is entered. The new request
    // replaces the target, so STOP is entered in the same Update, idle exits only once and DRIVE
    // never appears in the journal.
    owner.onExitIdle = [&owner] { owner.m_machine.SetState(States::STOP); };
    owner.m_machine.SetState(States::DRIVE);
    owner.m_machine.Update();
    EXPECT_TRUE(owner.m_machine.IsState(States::STOP));
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"idle:exit", "stop:enter", "stop:update@0.000000"}));
}

TEST_F(GameplayStateMachine, StatesWithEmptyCallbacksCanBeEnteredAndLeft) {
    StateMachine machine(States::COUNT);
    int enters = 0;
    // All three callbacks are left empty, so entering, updating and leaving IDLE must each cope
    // with having nothing to call.
    machine.RegisterState(States::IDLE, {}, {}, {});
    machine.RegisterState(States::DRIVE, [&enters] { ++enters; }, {}, {});
    machine.SetState(States::IDLE);
    machine.Update();
    machine.SetState(States::DRIVE);
    machine.Update();
    EXPECT_TRUE(machine.IsState(States::DRIVE));
    EXPECT_EQ(enters, 1);
    // Registering again replaces the callbacks.
    machine.RegisterState(States::IDLE, [&enters] { enters += 10; }, {}, {});
    machine.SetState(States::IDLE);
    machine.Update();
    // One from entering DRIVE plus ten from the replaced IDLE callback; the old, empty callback
    // would have left it at 1.
    EXPECT_EQ(enters, 11);
}

TEST_F(GameplayStateMachine, DebugLoggingWritesRequestsAndChanges) {
    testing_common::LogCapture log;
    Owner owner(true);
    owner.m_machine.SetState(States::DRIVE);
    owner.m_machine.Update();
    owner.m_machine.SetState(States::STOP);
    owner.m_machine.Update();
    std::vector<std::string> messages;
    for (const auto& r : log.records()) {
        messages.push_back(r.message);
    }
    // Each change gives two messages: the request, logged with the state live at that moment, and
    // the change itself during Update. Registration and plain updates add none.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"SET From -1 to 1", "From -1 to 1", "SET From 1 to 2", "From 1 to 2"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 4);

    testing_common::LogCapture quiet;
    Owner silent(States::COUNT, 0); // the enumeration constructor logs nothing
    silent.m_machine.SetState(States::DRIVE);
    silent.m_machine.Update();
    EXPECT_TRUE(quiet.records().empty());
}

TEST_F(GameplayStateMachine, IndicesOutsideTheTableAreRefusedAndLogged) {
    testing_common::LogCapture log;
    Owner owner;
    owner.m_machine.SetState(States::IDLE);
    owner.m_machine.Update();
    // COUNT is 3 while valid indices run from 0 to 2, so this is the first index past the table;
    // -1 below tests the other side. Both requests are dropped with one error each, and IDLE stays
    // live through the next Update.
    owner.m_machine.SetState(States::COUNT);
    owner.m_machine.SetState(-1);
    owner.m_machine.Update();
    EXPECT_TRUE(owner.m_machine.IsState(States::IDLE));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    // Updating before any request runs nothing.
    Owner fresh;
    fresh.m_machine.Update();
    EXPECT_TRUE(fresh.journal.empty());
    EXPECT_EQ(fresh.m_machine.GetState(), -1);
}
