// Routines: what runs inside StartRoutine, when each wait resumes, nesting, stopping, and the owner's
// deactivation or destruction.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "tests/common/JournalWorld.h"
#include "tests/common/LogCapture.h"

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using testing_common::JournalIndex;
using testing_common::JournalStartingWith;
using testing_common::LifecycleRecorder;
using testing_common::Scripted;

namespace {

// Writes to the same journal as the Scripted components' lifecycle entries, so tests can compare
// the order of routine steps and callbacks.
void Note(const std::string& entry) { LifecycleRecorder::Journal().push_back(entry); }
// Adds the current frame number, so an entry such as "r:2@1" proves both that a step ran and in
// which frame.
std::string At(const std::string& what) { return what + "@" + std::to_string(engine::Time::frameCount()); }

// The name is taken by value because the coroutine frame must own it: a reference to the caller's
// temporary would dangle after the first wait.
Routine TwoSteps(std::string name) {
    Note(name + ":1");
    co_await NextFrame{};
    Note(At(name + ":2"));
}

// Has no end of its own, so it goes on writing one entry a frame until something stops it. That
// makes it the probe for stopping.
Routine EveryFrame(std::string name) {
    for (;;) {
        co_await NextFrame{};
        Note(At(name));
    }
}

Routine Frames3(std::string name) {
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame{};
        Note(At(name));
    }
}

// Takes any kind of wait and notes the frame in which it resumed, so one routine serves the timing
// tests for all of them.
template <class Wait>
Routine WaitThen(Wait wait, std::string name) {
    co_await std::move(wait);
    Note(At(name));
}

// The co_return is what makes this a coroutine, as it has no wait. It finishes within the step
// that awaits it.
Routine Sync(std::string name) {
    Note(name);
    co_return;
}

Routine Grandchild() {
    co_await NextFrame{};
    Note(At("g"));
}

// Waits once through a nested routine and once directly, so Parent is held up by waits two levels
// down as well as one.
Routine ChildWithWaits() {
    Note("w1");
    co_await Grandchild();
    Note(At("w2"));
    co_await NextFrame{};
    Note(At("w3"));
}

Routine Parent() {
    Note("p1");
    co_await Sync("c1");
    Note("p2");
    co_await ChildWithWaits();
    Note(At("p3"));
}

// Switches off the owner from inside a nested routine. With waitFirst false this happens within
// the StartRoutine call, otherwise when the routine is resumed a frame later. The second note is
// still written, because a running step goes on to its next wait or its end.
Routine Deactivate(engine::Component* self, bool waitFirst) {
    if (waitFirst) {
        co_await NextFrame{};
    }
    Note("child:off");
    self->gameObject().SetActive(false);
    Note("child:after off");
}

// Its own notes must not appear: by the time the child has finished, the owner is inactive and the
// whole chain is stopped.
Routine ParentOf(engine::Component* self, bool waitFirst) {
    co_await Deactivate(self, waitFirst);
    Note("parent:after child");
    co_await NextFrame{};
    Note("parent:later");
}

Routine SelfDeactivating(engine::Component* self) {
    Note("a");
    self->gameObject().SetActive(false);
    Note("b");
    co_await NextFrame{};
    Note("c");
}

Routine SelfDestroying(engine::Component* self) {
    co_await NextFrame{};
    Note("destroying");
    // Destroys the component that owns this running routine. The body must not touch self after
    // this; what follows uses only the journal.
    engine::World::Current()->DestroyImmediate(self);
    co_await NextFrame{};
    Note("after destroy");
}

// With atOnce the exception arises in the first step, inside StartRoutine; otherwise it arises
// when the routine is resumed in the next frame.
Routine Throws(bool atOnce) {
    if (!atOnce) {
        co_await NextFrame{};
    }
    throw std::runtime_error("boom");
}

Routine EndOfFrameLoop() {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        Note(At("eof"));
        // Looks the object up by name at the end of the frame, which shows whether a Destroy
        // requested earlier has taken effect yet.
        Note(GameObject::Find("Doomed") != nullptr ? "doomed alive" : "doomed gone");
    }
}

Routine FixedLoop() {
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        // Tells a resume inside the fixed step from one that merely happens in the same frame.
        Note(engine::Time::inFixedTimeStep() ? "fixed" : "fixed outside step");
    }
}

// Waits a frame first, so that both new routines are started from a resumed routine in the middle
// of a frame and not from the test body.
Routine StartsOthers(engine::Component* host) {
    co_await NextFrame{};
    host->StartRoutine(WaitThen(engine::WaitForEndOfFrame{}, "eof"));
    host->StartRoutine(WaitThen(engine::WaitForFixedUpdate{}, "fixed"));
}

}  // namespace

class RoutineWaits : public testing_common::JournalWorld {
protected:
    // With recordFrames set, the host also journals its FixedUpdate, Update and LateUpdate calls,
    // for tests that check where a routine resumes among them.
    Scripted* Host(const std::string& name = "Host", bool recordFrames = false) {
        GameObject* go = GameObject::Create(name);
        return Scripted::Add(*go, name, [recordFrames](Scripted& s) { s.recordFrames = recordFrames; });
    }
    std::vector<std::string> Entries() {
        // Only what the routines wrote, without lifecycle entries.
        std::vector<std::string> out;
        for (const auto& e : journal()) {
            // Lifecycle entries have a colon and no frame tag, so "Host:OnDisable" is dropped
            // while "g@1", "p1" and "child:off" stay. An untagged entry like "r:1" is dropped too;
            // tests that need it compare the full journal.
            if (e.find(':') == std::string::npos || e.find('@') != std::string::npos || e.rfind("child:", 0) == 0 ||
                e.rfind("parent:", 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
    bool m_flag = false;
    int m_polls = 0;
};

// Adds nothing to the fixture; it gives the stopping and failure tests a suite name of their own.
class RoutineControl : public RoutineWaits {};

TEST_F(RoutineWaits, BodyRunsUpToTheFirstWaitInsideStartRoutine) {
    Scripted* host = Host();
    journal().clear();
    Note("before");
    host->StartRoutine(TwoSteps("r"));
    Note("after");
    EXPECT_EQ(journal(), (Strings{"before", "r:1", "after"}));
    Frames(1);
    EXPECT_EQ(journal().back(), "r:2@1");
}

TEST_F(RoutineWaits, NextFrameResumesOnTheFollowingFrameWhereverItStarted) {
    struct Case {
        const char* phase;
        Scripted::Hook Scripted::*hook;
    };
    const std::vector<Case> cases = {
        {"FixedUpdate", &Scripted::fixedUpdate},
        {"Update", &Scripted::update},
        {"LateUpdate", &Scripted::lateUpdate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        Scripted* host = Host();
        Frames(1, 0.02f);
        journal().clear();
        // The number of the next frame, in which the hook starts the routine. For the first case
        // one frame has run, so start is 2 and the entries are due at 3, 4 and 5, all within the
        // four frames run below.
        const int64_t start = engine::Time::frameCount() + 1;
        bool started = false;
        host->*c.hook = [&started](Scripted& self) {
            // The hook is called again in later frames, and a second routine would add entries of
            // its own.
            if (!started) {
                started = true;
                self.StartRoutine(Frames3("n"));
            }
        };
        // At 0.02 s each frame has a fixed step, so the FixedUpdate case also starts in the first
        // of these frames.
        Frames(4, 0.02f);
        EXPECT_EQ(Entries(), (Strings{"n@" + std::to_string(start + 1), "n@" + std::to_string(start + 2),
                                      "n@" + std::to_string(start + 3)}));
        world().Destroy(&host->gameObject());
        Frames(1);
    }
}

TEST_F(RoutineWaits, SecondsResumeOnTheFirstFrameAtOrPastTheDeadline) {
    struct Case {
        float seconds;
        const char* resumed;  // name@frame, frames of 0.25 s
    };
    // A wait resumes at the first frame end of 0.25 s steps that reaches it: 0.6 s is not reached
    // at 0.5 but is at 0.75, hence frame 3. Zero seconds still costs one frame.
    const std::vector<Case> cases = {{0.0f, "s0@1"}, {0.25f, "s0.25@1"}, {0.5f, "s0.5@2"}, {0.6f, "s0.6@3"},
                                     {1.0f, "s1@4"}};
    Scripted* host = Host();
    for (const Case& c : cases) {
        const std::string resumed = c.resumed;
        // The part before the @ becomes the routine's name, so the entry it writes equals the
        // whole expected string only if the frame is right too.
        host->StartRoutine(WaitThen(engine::WaitForSeconds{c.seconds}, resumed.substr(0, resumed.find('@'))));
    }
    Frames(4, 0.25f);
    for (const Case& c : cases) {
        EXPECT_GE(JournalIndex(c.resumed), 0) << c.resumed << " in " << testing::PrintToString(journal());
    }
}

TEST_F(RoutineWaits, GameTimeWaitsFreezeAtTimeScaleZeroButRealtimeWaitsGoOn) {
    Scripted* host = Host();
    engine::Time::SetTimeScale(0.0f);
    host->StartRoutine(WaitThen(engine::WaitForSeconds{0.5f}, "game"));
    host->StartRoutine(WaitThen(engine::WaitForSecondsRealtime{0.5f}, "real"));
    // Twelve frames are 3 s of real time, so the realtime wait ends at 0.5 s in frame 2. Game time
    // does not move, and its wait still needs the full 0.5 s afterwards: frames 13 and 14.
    Frames(12, 0.25f);
    EXPECT_EQ(Entries(), (Strings{"real@2"}));
    engine::Time::SetTimeScale(1.0f);
    Frames(2, 0.25f);
    EXPECT_EQ(Entries(), (Strings{"real@2", "game@14"}));
}

TEST_F(RoutineWaits, WaitUntilAndWaitWhilePollFromTheNextFrame) {
    Scripted* host = Host();
    host->StartRoutine(WaitThen(engine::WaitUntil{[this] {
                                    ++m_polls;
                                    return m_flag;
                                }},
                                "until"));
    host->StartRoutine(WaitThen(engine::WaitWhile{[this] { return !m_flag; }}, "while"));
    EXPECT_EQ(m_polls, 0) << "not polled in the frame it was started";
    Frames(3);
    // One poll per frame. The fourth returns true and ends the wait, which is why the count stays
    // at 4 over the last two frames.
    EXPECT_EQ(m_polls, 3);
    EXPECT_TRUE(Entries().empty());
    m_flag = true;
    Frames(1);
    EXPECT_EQ(Entries(), (Strings{"until@4", "while@4"}));
    Frames(2);
    EXPECT_EQ(m_polls, 4) << "a finished wait is not polled again";
}

TEST_F(RoutineWaits, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    Scripted* host = Host();
    journal().clear();
    host->StartRoutine(Parent());
    EXPECT_EQ(journal(), (Strings{"p1", "c1", "p2", "w1"})) << "a child without waits finishes inside the parent's step";
    Frames(1);
    // The grandchild's end and the next step of the routine awaiting it share frame 1: returning
    // from a nested routine costs no extra frame.
    EXPECT_EQ(Entries(), (Strings{"p1", "c1", "p2", "w1", "g@1", "w2@1"}));
    Frames(1);
    EXPECT_EQ(Entries(), (Strings{"p1", "c1", "p2", "w1", "g@1", "w2@1", "w3@2", "p3@2"}));
    EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutineWaits, EndOfFrameRunsAfterLateUpdateAndBeforeDeferredDestroys) {
    Scripted* host = Host("Host", true);
    GameObject* doomed = GameObject::Create("Doomed");
    Scripted::Add(*doomed, "Doomed");
    Frames(1);
    host->StartRoutine(EndOfFrameLoop());
    journal().clear();
    // Only requests the destruction. The object can still be found at the end-of-frame wait, and
    // its OnDisable and OnDestroy come after that.
    world().Destroy(doomed);
    Frames(1, 0.02f);
    EXPECT_EQ(journal(), (Strings{"Host:FixedUpdate", "Host:Update", "Host:LateUpdate", "eof@2", "doomed alive",
                                  "Doomed:OnDisable", "Doomed:OnDestroy"}));
    Frames(1, 0.02f);
    EXPECT_EQ(journal().back(), "doomed gone");
}

TEST_F(RoutineWaits, FixedUpdateWaitsResumeAfterEachFixedStep) {
    Scripted* host = Host("Host", true);
    Frames(1, 0.02f);
    host->StartRoutine(FixedLoop());
    journal().clear();
    Frames(1, 0.02f);
    EXPECT_EQ(journal(), (Strings{"Host:FixedUpdate", "fixed", "Host:Update", "Host:LateUpdate"}));
    journal().clear();
    Frames(1, 0.05f);  // two fixed steps (0.04 of 0.05)
    EXPECT_EQ(journal(), (Strings{"Host:FixedUpdate", "fixed", "Host:FixedUpdate", "fixed", "Host:Update",
                                  "Host:LateUpdate"}));
    journal().clear();
    engine::Time::SetTimeScale(0.0f);
    // With time scale 0 no game time builds up, so the loop stays suspended however many frames
    // pass.
    Frames(3, 0.05f);
    EXPECT_EQ(JournalIndex("fixed"), -1) << "no fixed steps, no fixed waits at time scale 0";
}

TEST_F(RoutineControl, StopRoutineAndStopAllRunNothingMore) {
    Scripted* host = Host();
    engine::RoutineHandle a = host->StartRoutine(EveryFrame("a"));
    engine::RoutineHandle b = host->StartRoutine(EveryFrame("b"));
    engine::RoutineHandle nested = host->StartRoutine(Parent());
    Frames(1);
    journal().clear();
    host->StopRoutine(a);
    // After frame 1 the child is suspended before its "w3" note, so a child that outlived its
    // parent would write "w3@2" below.
    host->StopRoutine(nested);
    EXPECT_FALSE(world().routines().IsRunning(a));
    EXPECT_FALSE(world().routines().IsRunning(nested));
    EXPECT_TRUE(world().routines().IsRunning(b));
    Frames(3);
    EXPECT_EQ(journal(), (Strings{"b@2", "b@3", "b@4"})) << "the stopped parent's child stopped with it";
    host->StopAllRoutines();
    Frames(2);
    // Still the three entries of "b" from above; nothing was added after StopAllRoutines.
    EXPECT_EQ(journal().size(), 3u);
    EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutineControl, RoutinesStopWithTheirObject) {
    struct Case {
        const char* name;
        void (*act)(engine::World& world, Scripted& host);
        bool reactivate;
    };
    const std::vector<Case> cases = {
        {"deactivate self", [](engine::World&, Scripted& h) { h.gameObject().SetActive(false); }, true},
        {"deactivate parent",
         [](engine::World&, Scripted& h) { h.transform().parent()->gameObject().SetActive(false); }, true},
        {"destroy", [](engine::World& w, Scripted& h) { w.Destroy(&h.gameObject()); }, false},
        {"destroy parent", [](engine::World& w, Scripted& h) { w.Destroy(&h.transform().parent()->gameObject()); },
         false},
        {"destroy component", [](engine::World& w, Scripted& h) { w.DestroyImmediate(&h); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child", &parent->transform());
        Scripted* host = Scripted::Add(*child, "Host");
        // Lets the test ask later whether the child still exists, which a raw pointer could not
        // tell after the destroy cases.
        engine::Ref<GameObject> childRef = child;
        host->StartRoutine(EveryFrame("r"));
        host->StartRoutine(WaitThen(engine::WaitForSecondsRealtime{0.05f}, "timer"));
        Frames(1);
        c.act(world(), *host);
        Frames(1);  // a deferred destroy lands at the end of this frame
        // Drops what the routines wrote while their owner was alive, so that anything found from
        // here on comes from a routine that should have stopped.
        journal().clear();
        Frames(3);
        if (c.reactivate && childRef) {
            // Switches on both objects, as the cases turn off one or the other. Becoming active
            // again must not revive the stopped routines.
            parent->SetActive(true);
            child->SetActive(true);
            Frames(3);
        }
        EXPECT_TRUE(Entries().empty()) << testing::PrintToString(journal());
        EXPECT_EQ(world().routines().Count(), 0u);
        // Some cases leave the parent in place. Removing it keeps the next case from starting with
        // leftovers under the same names.
        if (GameObject* p = GameObject::Find("Parent")) {
            world().Destroy(p);
        }
        Frames(1);
    }
}

TEST_F(RoutineControl, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
    Scripted* host = Host();
    journal().clear();
    host->StartRoutine(SelfDeactivating(host));
    // The body finishes its current step (as a stop from inside does) and goes no further.
    EXPECT_EQ(journal(), (Strings{"a", "Host:OnDisable", "b"}));
    Frames(2);
    EXPECT_EQ(journal().size(), 3u);
    EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutineControl, ChildThatDeactivatesTheObjectStopsItsParentToo) {
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "after a wait" : "at once");
        Scripted* host = Host();
        journal().clear();
        host->StartRoutine(ParentOf(host, waitFirst));
        Frames(3);
        // The child ends normally in the step that switched the object off, yet neither of the
        // parent's notes follows.
        EXPECT_EQ(Entries(), (Strings{"child:off", "child:after off"}));
        EXPECT_EQ(world().routines().Count(), 0u);
        world().Destroy(&host->gameObject());
        Frames(1);
    }
}

TEST_F(RoutineControl, RoutineThatDestroysItsOwnComponentStopsSafely) {
    Scripted* host = Host();
    host->StartRoutine(SelfDestroying(host));
    Frames(3);
    EXPECT_GE(JournalIndex("destroying"), 0);
    EXPECT_EQ(JournalIndex("after destroy"), -1);
    EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutineControl, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    testing_common::LogCapture log;
    Scripted* host = Host();
    host->StartRoutine(EveryFrame("other"));
    EXPECT_NO_THROW(host->StartRoutine(Throws(true)));
    EXPECT_TRUE(log.HasContaining("boom", engine::LogLevel::Error));
    // Without this the first exception's record would satisfy the check for the second.
    log.Clear();
    host->StartRoutine(Throws(false));
    EXPECT_NO_THROW(Frames(1));
    EXPECT_TRUE(log.HasContaining("boom", engine::LogLevel::Error));
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records().front().type, engine::LogType::Exception);
    Frames(1);
    // The other routine keeps its rhythm through both exceptions and is the only one left running.
    EXPECT_EQ(JournalStartingWith("other@"), (Strings{"other@1", "other@2"}));
    EXPECT_EQ(world().routines().Count(), 1u);
}

TEST_F(RoutineControl, StartRoutineOnAnInactiveObjectRunsNothing) {
    testing_common::LogCapture log;
    Scripted* host = Host();
    host->gameObject().SetActive(false);
    journal().clear();
    const engine::RoutineHandle handle = host->StartRoutine(TwoSteps("r"));
    EXPECT_FALSE(handle);
    // Not even the first step, "r:1", may run, although it would normally run inside StartRoutine.
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(log.HasContaining("inactive", engine::LogLevel::Error));
    // The refused routine was not queued, so activating the object later does not start it.
    host->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(JournalIndex("r:2@1"), -1);
}

TEST_F(RoutineWaits, WaitsStartedByARoutineDuringTheFrameResumeInTheirNextPhase) {
    Scripted* host = Host();
    // The starter resumes in frame 1 when that frame's fixed step is already over but its end is
    // still ahead. The end-of-frame wait therefore finishes in frame 1 and the fixed wait in frame
    // 2.
    host->StartRoutine(StartsOthers(host));
    Frames(1, 0.02f);
    EXPECT_EQ(Entries(), (Strings{"eof@1"})) << "end of the same frame";
    Frames(1, 0.02f);
    EXPECT_EQ(Entries(), (Strings{"eof@1", "fixed@2"})) << "first fixed step of the next frame";
}
