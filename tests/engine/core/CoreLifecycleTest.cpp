// Order of lifecycle hooks across scene loads, activation, enabling and application notifications.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/common/JournalWorld.h"
#include "tests/common/LogCapture.h"

using engine::GameObject;
using testing_common::AddRecorder;
using testing_common::JournalStartingWith;
using testing_common::JournalIndex;
using testing_common::LifecycleRecorder;
using testing_common::Scripted;

namespace {

constexpr float STEP = 0.02f;  // one fixed step per frame

// Every scene gets a root "<name>Root" with a recorder labelled <name>, and a child with "<name>.child".
void UseRecorderScenes(engine::World& world) {
    // Create takes no scene, yet the objects land in the one being loaded, as the first test
    // checks through root->scene(). Returning true reports the build as done; the recorders take
    // true so that they journal per-frame hooks as well.
    world.SetSceneBuilder([](const std::string& name, engine::Scene&, std::string&) {
        GameObject* root = GameObject::Create(name + "Root");
        AddRecorder(*root, name, true);
        GameObject* child = GameObject::Create(name + "Child", &root->transform());
        AddRecorder(*child, name + ".child", true);
        return true;
    });
}

}  // namespace

class CoreLifecycle : public testing_common::JournalWorld {};

TEST_F(CoreLifecycle, SceneLoadWakesNextFrameThenRunsEveryPhaseUntilUnload) {
    UseRecorderScenes(world());
    // The driver runs `next` in its Update, so that requests are made from inside a frame.
    std::function<void()> next;
    // Starts true and turns false for good at the first LateUpdate that finds no LevelRoot. A
    // build in the requesting frame would leave it true and fail the check below.
    bool lateSawLevel = true;
    GameObject* driver = GameObject::Create("Driver");
    Scripted::Add(*driver, "D", [&](Scripted& s) {
        s.update = [&](Scripted&) {
            if (next) {
                // Taken out and cleared before it runs, so each request is made once. The explicit
                // nullptr is needed because a moved-from std::function may still hold a target.
                auto run = std::move(next);
                next = nullptr;
                run();
            }
        };
        s.lateUpdate = [&](Scripted&) {
            if (lateSawLevel) {
                lateSawLevel = GameObject::Find("LevelRoot") != nullptr;
            }
        };
    });

    engine::AsyncOperationPtr op;
    next = [&] { op = world().LoadSceneAsync("Level"); };
    Frames(1, STEP);
    ASSERT_TRUE(op);
    EXPECT_FALSE(lateSawLevel) << "a load requested in Update must not build in the same frame";
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(JournalStartingWith("Level").empty());

    // The load is served before this frame's start phase, early enough for the new objects to run
    // all its phases.
    Frames(1, STEP);
    EXPECT_TRUE(op->isDone());
    engine::Scene* level = world().GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    GameObject* root = GameObject::Find("LevelRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scene(), level);
    // Awake and OnEnable go in pairs per object, parent first. From Start on, each phase finishes
    // for root and child before the next one begins.
    EXPECT_EQ(JournalStartingWith("Level"),
              (Strings{"Level:Awake", "Level:OnEnable", "Level.child:Awake", "Level.child:OnEnable", "Level:Start",
                       "Level.child:Start", "Level:FixedUpdate", "Level.child:FixedUpdate", "Level:Update",
                       "Level.child:Update", "Level:LateUpdate", "Level.child:LateUpdate"}));

    journal().clear();
    engine::AsyncOperationPtr unload;
    // Like the load, asked for from inside Update, so this frame's LateUpdate still has to reach
    // the scene.
    next = [&] { unload = world().UnloadSceneAsync(*level); };
    Frames(1, STEP);
    // The unloading scene still plays out its frame; its objects go at the end of it.
    EXPECT_EQ(JournalStartingWith("Level"),
              (Strings{"Level:FixedUpdate", "Level.child:FixedUpdate", "Level:Update", "Level.child:Update",
                       "Level:LateUpdate", "Level.child:LateUpdate", "Level:OnDisable", "Level.child:OnDisable",
                       "Level:OnDestroy", "Level.child:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    ASSERT_TRUE(unload);
    EXPECT_FALSE(unload->isDone()) << "an unload completes on the frame after the request";
    Frames(1, STEP);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(world().GetSceneByName("Level"), nullptr);
}

TEST_F(CoreLifecycle, ScenesRequestedInOneFrameWakeInRequestOrder) {
    UseRecorderScenes(world());
    // Both orders are tried, so that sorting by name or a fixed order would fail one round.
    const std::vector<std::pair<std::string, std::string>> orders = {{"A", "B"}, {"B", "A"}};
    for (const auto& [first, second] : orders) {
        SCOPED_TRACE(first + " then " + second);
        journal().clear();
        world().LoadSceneAsync(first);
        world().LoadSceneAsync(second);
        Frames(1, STEP);
        const int firstChild = JournalIndex(first + ".child:OnEnable");
        const int secondRoot = JournalIndex(second + ":Awake");
        // An entry that was not found must fail here and not slip through the comparison as a
        // small index.
        ASSERT_GE(firstChild, 0);
        ASSERT_GE(secondRoot, 0);
        EXPECT_LT(firstChild, secondRoot) << "the first scene wakes completely before the second";
        // Both scenes go, in whatever order they came, so that the next round can load the same
        // names again.
        world().UnloadSceneAsync(*world().GetSceneByName("A"));
        world().UnloadSceneAsync(*world().GetSceneByName("B"));
        Frames(2, STEP);
    }
}

TEST_F(CoreLifecycle, InactiveChildOfActiveParentStaysDormantUntilActivated) {
    GameObject* root = GameObject::Create("Root");
    // Both objects are switched off before they get recorders, since adding one to an active
    // object would wake it at once.
    root->SetActive(false);
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->SetActive(false);
    AddRecorder(*root, "R");
    LifecycleRecorder* childRecorder = AddRecorder(*child, "C", true);
    EXPECT_TRUE(journal().empty()) << "components on inactive objects wait";

    root->SetActive(true);
    EXPECT_EQ(journal(), (Strings{"R:Awake", "R:OnEnable"}));
    Frames(3);
    EXPECT_TRUE(JournalStartingWith("C:").empty());
    EXPECT_FALSE(childRecorder->hasAwoken());
    EXPECT_FALSE(childRecorder->isActiveAndEnabled());

    journal().clear();
    child->SetActive(true);
    EXPECT_EQ(journal(), (Strings{"C:Awake", "C:OnEnable"})) << "first activation wakes synchronously";
    // A component woken between frames gets Start in the next frame, ahead of that frame's
    // FixedUpdate and Update.
    Frames(1, STEP);
    EXPECT_EQ(JournalStartingWith("C:"), (Strings{"C:Awake", "C:OnEnable", "C:Start", "C:FixedUpdate", "C:Update",
                                                 "C:LateUpdate"}));
}

TEST_F(CoreLifecycle, DeactivationDisablesSubtreeAndReactivationEnablesWithoutSecondAwakeOrStart) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    AddRecorder(*root, "R", true);
    LifecycleRecorder* c = AddRecorder(*child, "C", true);
    Frames(1, STEP);

    journal().clear();
    root->SetActive(false);
    EXPECT_EQ(journal(), (Strings{"R:OnDisable", "C:OnDisable"}));
    // Switching off the root leaves the child's own flag alone; only its state in the hierarchy
    // changes. That is why switching the root on again brings the child back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(c->isActiveAndEnabled());
    Frames(2, STEP);
    EXPECT_EQ(journal().size(), 2u) << "an inactive subtree gets no updates";

    journal().clear();
    root->SetActive(true);
    // Awake and Start belong to a component's first activation and do not come again.
    EXPECT_EQ(journal(), (Strings{"R:OnEnable", "C:OnEnable"}));
    Frames(1, STEP);
    EXPECT_EQ(journal(), (Strings{"R:OnEnable", "C:OnEnable", "R:FixedUpdate", "C:FixedUpdate", "R:Update", "C:Update",
                                  "R:LateUpdate", "C:LateUpdate"}));
}

TEST_F(CoreLifecycle, DeactivatingAChildLeavesItsParentRunning) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    AddRecorder(*root, "R", true);
    AddRecorder(*child, "C", true);
    Frames(1, STEP);
    journal().clear();
    child->SetActive(false);
    Frames(1, STEP);
    // OnDisable comes first because SetActive runs it right away, before the frame begins.
    EXPECT_EQ(journal(), (Strings{"C:OnDisable", "R:FixedUpdate", "R:Update", "R:LateUpdate"}));
}

TEST_F(CoreLifecycle, AddComponentOnInactiveObjectWaitsForActivation) {
    GameObject* go = GameObject::Create("Sleeper");
    go->SetActive(false);
    LifecycleRecorder* r = AddRecorder(*go, "S", true);
    Frames(2);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(r->hasAwoken());
    go->SetActive(true);
    EXPECT_EQ(journal(), (Strings{"S:Awake", "S:OnEnable"}));
    EXPECT_FALSE(r->hasStarted()) << "Start belongs to the next frame's start phase";
    Frames(1, STEP);
    EXPECT_TRUE(r->hasStarted());
    EXPECT_EQ(journal()[2], "S:Start");
}

TEST_F(CoreLifecycle, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("Host");
    // The object sleeps while the recorder is added, which gives time to disable it; on an active
    // object Awake and OnEnable would run inside AddRecorder.
    go->SetActive(false);
    LifecycleRecorder* r = AddRecorder(*go, "S", true);
    r->SetEnabled(false);
    go->SetActive(true);
    // Awake depends on the object being active; OnEnable and Start also need the component
    // enabled.
    EXPECT_EQ(journal(), (Strings{"S:Awake"}));
    Frames(2, STEP);
    EXPECT_EQ(journal(), (Strings{"S:Awake"}));
    r->SetEnabled(true);
    Frames(1, STEP);
    EXPECT_EQ(journal(), (Strings{"S:Awake", "S:OnEnable", "S:Start", "S:FixedUpdate", "S:Update", "S:LateUpdate"}));
    journal().clear();
    // Off and on again between two frames gives one OnDisable and one OnEnable, and no second
    // Start.
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frames(1, STEP);
    EXPECT_EQ(journal(), (Strings{"S:OnDisable", "S:OnEnable", "S:FixedUpdate", "S:Update", "S:LateUpdate"}));
}

TEST_F(CoreLifecycle, ComponentAddedDuringUpdateWakesAtOnceAndUpdatesFromNextFrame) {
    GameObject* go = GameObject::Create("Spawner");
    bool added = false;
    Scripted::Add(*go, "Spawner", [&](Scripted& s) {
        // Adds a component to its own object while the updates are running; the flag limits this
        // to the first frame.
        s.update = [&](Scripted& self) {
            if (!added) {
                added = true;
                AddRecorder(self.gameObject(), "New", true);
                LifecycleRecorder::Journal().push_back("after AddComponent");
            }
        };
    });
    Frames(1, STEP);
    // The 2 entries are Awake and OnEnable, which the marker shows to have run inside the add.
    EXPECT_EQ(JournalStartingWith("New:").size(), 2u) << "no Update or LateUpdate in the frame it was added";
    EXPECT_LT(JournalIndex("New:OnEnable"), JournalIndex("after AddComponent"));
    Frames(1, STEP);
    EXPECT_EQ(JournalStartingWith("New:"),
              (Strings{"New:Awake", "New:OnEnable", "New:Start", "New:FixedUpdate", "New:Update", "New:LateUpdate"}));
}

TEST_F(CoreLifecycle, ApplicationNotificationsReachOnlyActiveEnabledWokenComponents) {
    GameObject* live = GameObject::Create("Live");
    AddRecorder(*live, "live");
    GameObject* fresh = GameObject::Create("Fresh");  // woken this frame, not started yet: still live
    GameObject* disabledHost = GameObject::Create("DisabledHost");
    AddRecorder(*disabledHost, "disabled")->SetEnabled(false);
    GameObject* dormant = GameObject::Create("Dormant");
    dormant->SetActive(false);
    AddRecorder(*dormant, "dormant");
    GameObject* asleep = GameObject::Create("Asleep");
    AddRecorder(*asleep, "asleep");
    Frames(1);
    // This one woke and ran before it went inactive, whereas the dormant one never woke; neither
    // is notified.
    asleep->SetActive(false);
    // Added after the frame, so it has had Awake and OnEnable but no Start.
    AddRecorder(*fresh, "fresh");

    journal().clear();
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    world().SendApplicationQuit();
    EXPECT_EQ(journal(), (Strings{"live:Pause", "fresh:Pause", "live:Resume", "fresh:Resume", "live:Quit", "fresh:Quit"}));
    EXPECT_TRUE(world().isQuitting());
}

TEST_F(CoreLifecycle, RegisteredMethodsAreInvokedByNameAndUnknownOnesLogAnError) {
    testing_common::LogCapture log;
    GameObject* go = GameObject::Create("Target");
    LifecycleRecorder* r = AddRecorder(*go, "T");
    journal().clear();
    EXPECT_TRUE(engine::TypeRegistry::Invoke(*r, "Poke"));
    EXPECT_EQ(journal(), (Strings{"T:Poke"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // An unknown name calls nothing: it returns false and logs one error that names the method.
    EXPECT_FALSE(engine::TypeRegistry::Invoke(*r, "Prod"));
    EXPECT_EQ(journal(), (Strings{"T:Poke"}));
    EXPECT_TRUE(log.HasContaining("Prod", engine::LogLevel::Error));

    // The type is not registered, so even a name that another type answers to fails here and adds
    // the second error.
    struct Unregistered : engine::Component {};
    auto* u = go->AddComponent<Unregistered>();
    EXPECT_FALSE(engine::TypeRegistry::Invoke(*u, "Poke"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

namespace {
// No per-frame hook of its own: the loops stop calling it after its first frame.
class Quiet : public engine::Component {};
}  // namespace

TEST_F(CoreLifecycle, PerFrameHooksKeepTheirOrderWhileComponentsWithoutThemComeAndGo) {
    // Per object: two components without hooks, then a recorder. Removing the quiet ones leaves
    // two holes in three in the update list, which compacts it; the recorders must still all be
    // called, in creation order, and so must recorders added after the compaction.
    constexpr int OBJECTS = 60;
    std::vector<GameObject*> objects;
    std::vector<Quiet*> quiet;
    for (int i = 0; i < OBJECTS; ++i) {
        GameObject* go = GameObject::Create("O" + std::to_string(i));
        quiet.push_back(go->AddComponent<Quiet>());
        quiet.push_back(go->AddComponent<Quiet>());
        AddRecorder(*go, "R" + std::to_string(i), true);
        objects.push_back(go);
    }
    // The second frame runs with the quiet components already dropped from the calls, before they
    // are destroyed.
    Frames(2, STEP);
    for (Quiet* q : quiet) {
        // Takes effect at once, so the holes are there before anything new is added.
        world().DestroyImmediate(q);
    }
    // A quiet component added now sits where a recorder's slot was before the compaction.
    for (int i = 0; i < OBJECTS; ++i) {
        objects[static_cast<size_t>(i)]->AddComponent<Quiet>();
        AddRecorder(*objects[static_cast<size_t>(i)], "N" + std::to_string(i), true);
    }
    Frames(1, STEP);  // the new ones start
    journal().clear();
    Frames(1, STEP);
    // Order follows when a recorder was added, not which object it is on: N0 shares an object with
    // R0 but comes after R59. That gives 3 hooks times 120 recorders, 360 entries.
    Strings expected;
    for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"}) {
        for (int i = 0; i < OBJECTS; ++i) {
            expected.push_back("R" + std::to_string(i) + ":" + hook);
        }
        for (int i = 0; i < OBJECTS; ++i) {
            expected.push_back("N" + std::to_string(i) + ":" + hook);
        }
    }
    EXPECT_EQ(journal(), expected);
}
