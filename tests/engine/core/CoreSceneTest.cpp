// Scene loads and unloads: objects kept across loads, reloading a scene while its old instance goes,
// the active scene, and failed builds.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/World.h"
#include "tests/common/JournalWorld.h"
#include "tests/common/LogCapture.h"

using engine::GameObject;
using engine::LoadSceneMode;
using testing_common::AddRecorder;
using testing_common::JournalIndex;
using testing_common::JournalStartingWith;
using testing_common::Scripted;

class CoreScenes : public testing_common::JournalWorld {
protected:
    // Each scene instance holds one root with a recorder labelled "<name>#<handle>".
    void UseLabelledScenes() {
        // The handle differs between two instances of one scene, so a label tells which instance
        // an entry came from.
        world().SetSceneBuilder([](const std::string& name, engine::Scene& scene, std::string&) {
            GameObject* root = GameObject::Create(name + "Root");
            AddRecorder(*root, name + "#" + std::to_string(scene.handle()));
            return true;
        });
    }
    // A lane marker registers its lane on Awake and unregisters it on OnDestroy only while it still owns
    // it, the way the road's spawn points do.
    std::map<int, engine::Ref<engine::Component>> m_lanes;
    // Counts markers that wake while another living marker still holds their lane; 0 means the old
    // holder was gone first.
    int m_duplicates = 0;
    void AddLaneMarker(GameObject& object, int lane) {
        Scripted::Add(object, "marker", [this, lane](Scripted& s) {
            s.awake = [this, lane](Scripted& self) {
                // The lookup by count comes first because [] would insert an empty entry. A
                // reference whose marker is gone tests false and is no duplicate.
                if (m_lanes.count(lane) != 0 && m_lanes[lane]) {
                    ++m_duplicates;
                }
                // The newcomer takes the lane even from a living holder, which is why onDestroy
                // must compare before it erases.
                m_lanes[lane] = &self;
            };
            s.onDestroy = [this, lane](Scripted& self) {
                if (m_lanes[lane].Get() == &self) {
                    m_lanes.erase(lane);
                }
            };
        });
    }
};

TEST_F(CoreScenes, DontDestroyOnLoadKeepsTheWholeRootThroughASingleLoad) {
    UseLabelledScenes();
    GameObject* keeper = GameObject::Create("Keeper");
    AddRecorder(*keeper, "K");
    GameObject* service = GameObject::Create("Service", &keeper->transform());
    AddRecorder(*service, "KS");
    GameObject* local = GameObject::Create("Local");
    AddRecorder(*local, "L");
    world().DontDestroyOnLoad(service);  // a child takes its root along and keeps its place under it
    EXPECT_EQ(keeper->scene(), &world().persistentScene());
    EXPECT_EQ(service->transform().parent(), &keeper->transform());
    Frames(1);

    journal().clear();
    // Single replaces the loaded scenes, taking Local with them, while the persistent scene stays
    // out of it.
    world().LoadSceneAsync("Next", LoadSceneMode::Single);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Local"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("Service"), nullptr);
    // The prefix K covers both kept objects, labels K and KS.
    EXPECT_TRUE(JournalStartingWith("K").empty()) << "kept objects are neither disabled nor destroyed: "
                                                  << testing::PrintToString(journal());
    EXPECT_LT(JournalIndex("L:OnDestroy"), JournalIndex("Next#" + std::to_string(world().activeScene().handle()) + ":Awake"));
    EXPECT_EQ(world().activeScene().name(), "Next");
    // Only Next is counted: the persistent scene is not in this list.
    EXPECT_EQ(world().loadedScenes().size(), 1u);
}

TEST_F(CoreScenes, ReloadingASceneDestroysTheOldInstanceBeforeTheNewOneWakes) {
    world().SetSceneBuilder([this](const std::string&, engine::Scene& scene, std::string&) {
        GameObject* root = GameObject::Create("Road");
        AddRecorder(*root, "Road#" + std::to_string(scene.handle()));
        AddLaneMarker(*root, 1);
        return true;
    });
    // Asked from inside a frame (a routine or Update, as the game does) and from between frames.
    for (const bool fromUpdate : {true, false}) {
        SCOPED_TRACE(fromUpdate ? "requested in Update" : "requested between frames");
        std::string error;
        engine::Scene* old = world().LoadSceneNow("Road", error);
        ASSERT_NE(old, nullptr) << error;
        // Copied now, because old must not be used once its scene has been unloaded.
        const int32_t oldHandle = old->handle();
        const std::string oldLabel = "Road#" + std::to_string(oldHandle);
        Frames(1);
        journal().clear();
        // Both instances are called Road, so only the handles tell them apart. The unload is asked
        // for before the load.
        auto reload = [this, old] {
            world().UnloadSceneAsync(*old);
            world().LoadSceneAsync("Road");
        };
        // LoadSceneNow made Road the active scene: the driver goes with the old instance.
        GameObject* driver = GameObject::Create("Driver");
        // Turns false when the driver is destroyed, which a plain pointer could not show.
        engine::Ref<GameObject> driverRef = driver;
        bool asked = false;
        if (fromUpdate) {
            Scripted::Add(*driver, "D", [&](Scripted& s) {
                s.update = [&](Scripted&) {
                    if (!asked) {
                        asked = true;
                        reload();
                    }
                };
            });
        } else {
            reload();
        }
        // A request made in Update is served in the following frame, so the first frame asks and
        // the second one loads.
        Frames(2);
        engine::Scene* fresh = world().GetSceneByName("Road");
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(fresh->handle(), oldHandle);
        const std::string newLabel = "Road#" + std::to_string(fresh->handle());
        ASSERT_GE(JournalIndex(oldLabel + ":OnDestroy"), 0);
        ASSERT_GE(JournalIndex(newLabel + ":Awake"), 0);
        EXPECT_LT(JournalIndex(oldLabel + ":OnDestroy"), JournalIndex(newLabel + ":Awake"));
        EXPECT_EQ(m_duplicates, 0);
        // Counted before the [] below, which would add a missing lane rather than fail.
        ASSERT_EQ(m_lanes.count(1), 1u);
        EXPECT_EQ(&m_lanes[1]->gameObject(), fresh->GetRootGameObjects().front())
            << "the new marker owns the lane after the old one left";
        EXPECT_FALSE(driverRef);
        // Unloading the last instance must empty the map, and it leaves the next round to start
        // without a Road.
        world().UnloadSceneAsync(*fresh);
        Frames(2);
        EXPECT_TRUE(m_lanes.empty());
    }
}

TEST_F(CoreScenes, AdditiveLoadKeepsTheActiveSceneAndSingleLoadReplacesIt) {
    UseLabelledScenes();
    world().LoadSceneAsync("Stage", LoadSceneMode::Additive);
    Frames(1);
    ASSERT_NE(world().GetSceneByName("Stage"), nullptr);
    // Test is the scene that was active before; an additive load does not take over from it.
    EXPECT_EQ(world().activeScene().name(), "Test");
    EXPECT_EQ(GameObject::Create("Spawned")->scene()->name(), "Test") << "new objects go to the active scene";

    world().LoadSceneAsync("Menu", LoadSceneMode::Single);
    Frames(1);
    EXPECT_EQ(world().activeScene().name(), "Menu");
    EXPECT_EQ(GameObject::Create("Later")->scene()->name(), "Menu");
}

TEST_F(CoreScenes, FailedBuildLogsItsErrorAndLeavesNothingBehind) {
    testing_common::LogCapture log;
    world().SetSceneBuilder([](const std::string& name, engine::Scene&, std::string& error) {
        GameObject* half = GameObject::Create("Half");
        AddRecorder(*half, "half");
        error = "scenes/" + name + ".json: unknown component 'Nope'";
        // False marks the build as failed, and the text in error is what gets logged and kept in
        // lastSceneError.
        return false;
    });
    engine::AsyncOperationPtr op = world().LoadSceneAsync("Broken");
    Frames(1);
    // The operation ends even on failure, so code waiting for it is not left hanging; the missing
    // scene shows the result.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.Has("scenes/Broken.json: unknown component 'Nope'"));
    EXPECT_EQ(world().lastSceneError(), "scenes/Broken.json: unknown component 'Nope'");
    EXPECT_EQ(world().GetSceneByName("Broken"), nullptr);
    EXPECT_EQ(GameObject::Find("Half"), nullptr);
    // The half-built object is destroyed through its normal hook, not just dropped.
    EXPECT_GE(JournalIndex("half:OnDestroy"), 0);
    EXPECT_EQ(world().activeScene().name(), "Test");
}

TEST_F(CoreScenes, UnloadRequestedWhileASingleLoadClearsTheScenesIsSafe) {
    UseLabelledScenes();
    world().LoadSceneAsync("Stage");
    Frames(1);
    GameObject* controller = GameObject::Create("Controller");
    engine::AsyncOperationPtr unload;
    Scripted::Add(*controller, "C", [&](Scripted& s) {
        // Runs while the Single load is tearing down the old scenes. Stage was loaded additively,
        // so the controller lives in Test and asks for the unload of a scene that is itself about
        // to go.
        s.onDestroy = [&](Scripted&) {
            if (engine::Scene* stage = world().GetSceneByName("Stage")) {
                unload = world().UnloadSceneAsync(*stage);
            }
        };
    });
    world().LoadSceneAsync("Menu", LoadSceneMode::Single);
    // The load runs in the first frame; the unload asked for during it completes in the second.
    Frames(2);
    ASSERT_TRUE(unload);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(world().loadedScenes().size(), 1u);
}
