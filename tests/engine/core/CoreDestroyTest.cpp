// Destroy: deferred to the end of the frame (or a game-time delay), immediate for one component;
// weak references read null afterwards, also once the handle slot is reused.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/common/JournalWorld.h"

using engine::GameObject;
using engine::Ref;
using testing_common::AddRecorder;
using testing_common::JournalIndex;
using testing_common::JournalStartingWith;
using testing_common::LifecycleRecorder;
using testing_common::Scripted;

class CoreDestroy : public testing_common::JournalWorld {};
class CoreRefs : public testing_common::JournalWorld {};

TEST_F(CoreDestroy, DeferredDestroyLeavesTheObjectUsableForTheRestOfTheFrame) {
    GameObject* killer = GameObject::Create("Killer");
    GameObject* victim = GameObject::Create("Victim");
    // The last argument makes the recorder log its per-frame hooks too. "VP" is added without it
    // and so shows just OnDisable and OnDestroy in the expected list.
    AddRecorder(*victim, "V", true);
    GameObject* part = GameObject::Create("Part", &victim->transform());
    AddRecorder(*part, "VP");
    Frames(1, 0.02f);
    // The hooks below capture these flags by reference. "armed" holds the kill back until the
    // killer has started and the journal is cleared, so the journal covers exactly the frame of
    // the kill.
    bool armed = false;
    bool done = false;
    bool foundAfterDestroy = false;
    bool foundInLateUpdate = false;
    Scripted* k = Scripted::Add(*killer, "K", [&](Scripted& s) {
        s.update = [&](Scripted&) {
            if (armed && !done) {
                done = true;
                world().Destroy(GameObject::Find("Victim"));
                GameObject* again = GameObject::Find("Victim");
                // After Destroy the object can still be found by name and keeps its components;
                // isDestroyed is what already tells it apart.
                foundAfterDestroy = again != nullptr && again->isDestroyed() &&
                                    again->GetComponent<LifecycleRecorder>() != nullptr;
            }
        };
        s.lateUpdate = [&](Scripted&) {
            if (done && !foundInLateUpdate) {
                foundInLateUpdate = GameObject::Find("Victim") != nullptr;
            }
        };
    });
    Frames(1, 0.02f);  // the killer starts
    armed = true;
    journal().clear();
    // Taken before the kill, because the raw pointers victim and part must not be used once the
    // frame has ended.
    Ref<GameObject> victimRef = victim;
    Ref<LifecycleRecorder> partRecorder = part->GetComponent<LifecycleRecorder>();
    Frames(1, 0.02f);
    EXPECT_TRUE(foundAfterDestroy);
    EXPECT_TRUE(foundInLateUpdate);
    // Its own hooks still run this frame, then OnDisable for the whole tree before any OnDestroy.
    EXPECT_EQ(JournalStartingWith("V"), (Strings{"V:FixedUpdate", "V:Update", "V:LateUpdate", "V:OnDisable",
                                                 "VP:OnDisable", "V:OnDestroy", "VP:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(partRecorder);
    EXPECT_NE(k->gameObject().GetComponent<Scripted>(), nullptr);
}

TEST_F(CoreDestroy, DelayedDestroyCountsGameTime) {
    GameObject* effect = GameObject::Create("Effect");
    AddRecorder(*effect, "E");
    Ref<GameObject> ref = effect;
    // Quarters of a second are exact in binary: three frames give 0.75, the 20 frozen ones add
    // nothing, and the last brings the sum to exactly 1.0 with no rounding doubt.
    world().Destroy(effect, 1.0f);
    Frames(3, 0.25f);
    EXPECT_TRUE(ref) << "0.75 s of 1 s";
    engine::Time::SetTimeScale(0.0f);
    Frames(20, 0.25f);
    EXPECT_TRUE(ref) << "frozen game time does not count";
    // Also puts the shared scale back, so the frozen clock does not outlast this test.
    engine::Time::SetTimeScale(1.0f);
    Frames(1, 0.25f);
    EXPECT_FALSE(ref);
    EXPECT_GE(JournalIndex("E:OnDestroy"), 0);
}

TEST_F(CoreDestroy, DestroyImmediateOfAComponentRunsItsEndAtOnce) {
    GameObject* host = GameObject::Create("Host");
    LifecycleRecorder* first = AddRecorder(*host, "A", true);
    AddRecorder(*host, "B", true);
    Frames(1);
    journal().clear();
    Ref<LifecycleRecorder> ref = first;
    // No frame runs between this call and the checks, so both end hooks must have run inside it.
    // The pointer "first" is dead from here on.
    world().DestroyImmediate(first);
    EXPECT_EQ(journal(), (Strings{"A:OnDisable", "A:OnDestroy"}));
    EXPECT_FALSE(ref);
    ASSERT_EQ(host->components().size(), 1u);
    EXPECT_EQ(host->GetComponent<LifecycleRecorder>()->label, "B");
    Frames(1, 0.02f);
    // Still the two lines from above: the extra frame must not call a hook on the removed
    // component.
    EXPECT_EQ(JournalStartingWith("A:").size(), 2u);
    EXPECT_EQ(JournalStartingWith("B:"), (Strings{"B:FixedUpdate", "B:Update", "B:LateUpdate"}));
}

TEST_F(CoreDestroy, DeferredDestroyOfAComponentKeepsItsObject) {
    GameObject* host = GameObject::Create("Host");
    LifecycleRecorder* r = AddRecorder(*host, "A", true);
    Frames(1);
    journal().clear();
    world().Destroy(r);
    // The component stays attached until the frame ends, so its hooks run once more before
    // OnDisable and OnDestroy.
    EXPECT_NE(host->GetComponent<LifecycleRecorder>(), nullptr);
    Frames(1, 0.02f);
    EXPECT_EQ(journal(), (Strings{"A:FixedUpdate", "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
    EXPECT_EQ(host->GetComponent<LifecycleRecorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("Host"), host);
}

TEST_F(CoreDestroy, DestroyFromOnDestroyHappensAtTheSameEndOfFrame) {
    GameObject* spawner = GameObject::Create("Spawner");
    GameObject* car = GameObject::Create("Car");
    AddRecorder(*car, "car");
    Scripted::Add(*spawner, "spawner", [this](Scripted& s) {
        // This Destroy is issued while the end-of-frame teardown is already running. The single
        // frame below must still finish the car, so requests added during the teardown have to be
        // handled in the same pass.
        s.onDestroy = [this](Scripted&) { world().Destroy(GameObject::Find("Car")); };
    });
    world().Destroy(spawner);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Car"), nullptr);
    EXPECT_LT(JournalIndex("spawner:OnDestroy"), JournalIndex("car:OnDestroy"));
}

TEST_F(CoreDestroy, NeverActivatedObjectsGetNoOnDestroy) {
    GameObject* sleeper = GameObject::Create("Sleeper");
    // Deactivated before the recorder is added, so the recorder does not wake. The journal is not
    // cleared in this test, so an Awake or OnEnable would show up as well as an OnDestroy.
    sleeper->SetActive(false);
    AddRecorder(*sleeper, "S");
    world().Destroy(sleeper);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Sleeper"), nullptr);
    EXPECT_TRUE(journal().empty());
}

TEST_F(CoreDestroy, HookThatDestroysASiblingDuringTeardownIsSafe) {
    // OnDisable of the first component removes the second from the component list being walked.
    struct Case {
        const char* name;
        bool destroy;  // else deactivate
        Strings expected;
    };
    // B ends completely inside A's OnDisable, and the walk must then go on to C exactly once
    // although the list has shrunk. When the host is destroyed, OnDestroy for A and C follows
    // after the OnDisable calls, and B does not get a second one.
    const std::vector<Case> cases = {
        {"deactivate", false, {"A:OnDisable", "B:OnDisable", "B:OnDestroy", "C:OnDisable"}},
        {"destroy", true, {"A:OnDisable", "B:OnDisable", "B:OnDestroy", "C:OnDisable", "A:OnDestroy", "C:OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* host = GameObject::Create("Host");
        Scripted::Add(*host, "A", [this](Scripted& s) {
            s.onDisable = [this](Scripted& self) {
                // At this moment the list is A, B, C, so index 1 is B.
                if (auto components = self.gameObject().GetComponents<Scripted>(); components.size() > 1) {
                    world().DestroyImmediate(components[1]);
                }
            };
        });
        Scripted::Add(*host, "B");
        Scripted::Add(*host, "C");
        Frames(1);
        // Drops the lines from start-up and, in the second case, those left by the first case's
        // clean-up.
        journal().clear();
        if (c.destroy) {
            world().Destroy(host);
            Frames(1);
        } else {
            host->SetActive(false);
        }
        EXPECT_EQ(journal(), c.expected);
        if (!c.destroy) {
            // The deactivated host still exists and has to go before the next case creates another
            // "Host".
            world().Destroy(host);
            Frames(1);
        }
    }
}

TEST_F(CoreRefs, RefsReadNullOnceTheTargetIsDestroyed) {
    GameObject* car = GameObject::Create("Car");
    LifecycleRecorder* r = AddRecorder(*car, "car");
    Ref<GameObject> object = car;
    Ref<LifecycleRecorder> typed = r;
    // A reference to a derived component converts to one of its base type and follows the same
    // target, so both read null together.
    Ref<engine::Component> base = typed;
    EXPECT_EQ(object.Get(), car);
    EXPECT_EQ(base.Get(), r);
    world().Destroy(car);
    EXPECT_TRUE(object && typed && base) << "still there for the rest of the frame";
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(typed);
    EXPECT_FALSE(base);
    EXPECT_TRUE(object == nullptr);
    // WasSet tells a reference whose target has died from one that was never assigned, although
    // both read as null.
    EXPECT_TRUE(object.WasSet());
    EXPECT_FALSE(Ref<GameObject>().WasSet());
}

TEST_F(CoreRefs, StaleHandleStaysNullAfterItsSlotIsReused) {
    GameObject* first = GameObject::Create("First");
    // A handle is a slot index plus a generation, copied here because "first" may not be touched
    // after the frame.
    const engine::Handle stale = first->GetHandle();
    Ref<GameObject> ref = first;
    world().Destroy(first);
    Frames(1);
    // Freed slots are handed out again; create until one reuses the stale slot.
    GameObject* reuser = nullptr;
    // The limit of 64 makes the test fail at the assertion below instead of looping forever if the
    // slot is not handed out again.
    for (int i = 0; i < 64 && reuser == nullptr; ++i) {
        GameObject* o = GameObject::Create("Next");
        if (o->GetHandle().index == stale.index) {
            reuser = o;
        }
    }
    ASSERT_NE(reuser, nullptr);
    // The index is the same, so the generation is what lets Resolve reject the old handle and
    // accept the new one.
    EXPECT_NE(reuser->GetHandle().generation, stale.generation);
    EXPECT_EQ(engine::HandleTable::Resolve(stale), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine::HandleTable::Resolve(reuser->GetHandle()), reuser);
}
