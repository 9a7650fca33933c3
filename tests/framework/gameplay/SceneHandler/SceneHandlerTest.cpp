/*
 * Drives SceneHandler in a test world whose scene builder makes up scenes by name instead of
 * reading files. A test fills the scene lists and m_shapes, adds a handler, asks for a stage and
 * steps a frame; only then does the builder run, so m_built, the roots and the callbacks are
 * checked after Frames. The fields that Init needs are set before the handler enters the world,
 * because Init runs at that point. One test swaps in real content files, and the final one covers
 * SceneHelper.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "framework/gameplay/SceneHandler/SceneHelper.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestWorld.h"

using ZBGameplay::MultiSceneListData;
using ZBGameplay::SceneData;
using ZBGameplay::SceneHandler;
using ZBGameplay::SceneReference;
using ZBGameplay::SceneRoot;
using ZBGameplay::SimpleSceneListData;
using ZBGameplay::StageDifficultyData;
using LoadType = SceneHandler::LoadType;

namespace {

// The defaults describe a root of no length that faces along z, which is enough for scenes that
// only need to have a root.
struct RootShape {
    engine::Vector3 start{0.0f};
    engine::Vector3 end{0.0f};
    engine::Vector3 endForward{0.0f, 0.0f, 1.0f};
};

std::vector<SceneReference> Refs(std::initializer_list<const char*> names) {
    std::vector<SceneReference> refs;
    for (const char* n : names) {
        refs.push_back(SceneReference{n});
    }
    return refs;
}

SceneData Scenes(std::initializer_list<const char*> names) {
    return SceneData{Refs(names)};
}

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

// Holds the fake scene source and what it built. The builder reads m_shapes when a scene is built,
// not when it is requested, so a shape may be added up to the Frames call that follows the load.
class GameplaySceneHandler : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneHandler::RegisterTypes();
        // Every scene is one root object named after it; scenes given a shape carry a SceneRoot.
        world().SetSceneBuilder([this](const std::string& name, engine::Scene& scene, std::string&) {
            m_built.push_back(name);
            // The object stays detached until its SceneRoot has its positions, as the root would
            // otherwise wake with the defaults.
            auto root = engine::GameObject::CreateDetached(name);
            if (auto it = m_shapes.find(name); it != m_shapes.end()) {
                auto* sceneRoot = root->AddComponent<SceneRoot>();
                sceneRoot->m_startPosition = it->second.start;
                sceneRoot->m_endPosition = it->second.end;
                sceneRoot->m_endPointForward = it->second.endForward;
            }
            world().AddRoot(std::move(root), scene);
            return true;
        });
        // rfind with position 0 matches only at the front, so names that begin with Missing are
        // the ones that cannot be loaded.
        world().SetSceneLoadableQuery([](const std::string& name) { return name.rfind("Missing", 0) != 0; });
    }

    // The handler as the game scene holds it: fields authored before it wakes.
    SceneHandler* AddHandler(const std::function<void(SceneHandler&)>& author) {
        auto object = engine::GameObject::CreateDetached("SceneHandler");
        auto* handler = object->AddComponent<SceneHandler>();
        author(*handler);
        world().AddRoot(std::move(object), world().activeScene());
        return handler;
    }

    std::vector<std::string> m_built;
    // A name without an entry gets a bare object: the scene loads but adds no SceneRoot to its
    // stage.
    std::map<std::string, RootShape> m_shapes;
};

// With 5 entries and a buffer of 2, stages 0 to 4 go straight through and later ones alternate
// between indices 3 and 4: stage 7 is 2 past the list, 2 % 2 = 0, so 3 + 0 = 3.
TEST_F(GameplaySceneHandler, LoopedIndexRepeatsTheLastEntriesOfTheList) {
    const int expected[] = {0, 1, 2, 3, 4, 3, 4, 3, 4, 3};
    for (int stage = 0; stage < 10; ++stage) {
        EXPECT_EQ(SceneHandler::LoopedIndex(stage, 5, 2), expected[stage]) << "stage " << stage;
    }
    struct Case {
        int stage, count, buffer, index;
    };
    // Input outside the normal range: a buffer of 9 is cut to the 5 entries, so stage 7 gives 0 +
    // 2 % 5 = 2, while an empty list and a negative stage both answer -1.
    const Case held[] = {
        {7, 5, 0, 4},                  // a buffer of 0 acts as 1 instead of dividing by zero
        {7, 5, -3, 4},  {7, 5, 9, 2},  // a buffer longer than the list loops the whole list
        {5, 5, 5, 0},   {3, 0, 1, -1}, // empty list: no entry
        {-1, 5, 2, -1},
    };
    for (const Case& c : held) {
        EXPECT_EQ(SceneHandler::LoopedIndex(c.stage, c.count, c.buffer), c.index)
            << c.stage << "/" << c.count << "/" << c.buffer;
    }
}

// Five levels and a buffer of 2 put stage 7 on index 3 and stage 8 on index 4. Start and Final
// enclose each stage, and two loads asked for in one frame are built in the order of the calls.
TEST_F(GameplaySceneHandler, SimpleSceneStagesLoopThroughTheLastEntries) {
    SimpleSceneListData list;
    list.levels = Refs({"L0", "L1", "L2", "L3", "L4"});
    SceneHandler* handler = AddHandler([&list](SceneHandler& h) {
        h.m_loader = LoadType::SIMPLE_SCENE;
        h.m_loopedLevelbuffer = 2;
        h.m_simple = &list;
        h.m_startScene = SceneReference{"Start"};
        h.m_finalScene = SceneReference{"Final"};
    });
    handler->LoadStage(7, {});
    handler->LoadStage(8, {});
    Frames(1);
    EXPECT_EQ(m_built, (std::vector<std::string>{"Start", "L3", "Final", "Start", "L4", "Final"}));
    EXPECT_EQ(handler->LoadedSceneNames().at(7), (std::vector<std::string>{"Start", "L3", "Final"}));
    EXPECT_EQ(handler->GetScenarioSize(7), 0);
    EXPECT_EQ(handler->GetScenarioSize(99), 0); // never generated
    EXPECT_EQ(list.GetScene(1, 2).GetName(), "L1");
}

// The loader picks which list sets the limit: MULTI_SCENE uses the three overrides, so 50 becomes
// 3 and not the 2 of the simple list.
TEST_F(GameplaySceneHandler, InitHoldsTheLoopBufferToTheListInUse) {
    SimpleSceneListData simple;
    simple.levels = Refs({"A", "B"});
    MultiSceneListData overrides;
    overrides.levels = {Scenes({"A"}), Scenes({"B"}), Scenes({"C"})};
    SceneHandler* handler = AddHandler([&](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE;
        h.m_loopedLevelbuffer = 50;
        h.m_simple = &simple;
        h.m_multiOverrideList = &overrides;
    });
    EXPECT_EQ(handler->m_loopedLevelbuffer, 3); // Init ran when the handler registered
    // OnValidate holds the value to 1..99999 and does not look at the list, hence 99999 with only
    // three entries.
    handler->m_loopedLevelbuffer = 0;
    handler->OnValidate();
    EXPECT_EQ(handler->m_loopedLevelbuffer, 1);
    handler->m_loopedLevelbuffer = 123456;
    handler->OnValidate();
    EXPECT_EQ(handler->m_loopedLevelbuffer, 99999);
}

// Gap goes between two content scenes, never before the first or after the last. Only A, B and C
// count towards the scenario size, and only they have shapes, so three roots are expected out of
// seven scenes.
TEST_F(GameplaySceneHandler, MultiSceneSeparatesContentScenesAndCountsThem) {
    MultiSceneListData overrides;
    overrides.levels = {Scenes({"A", "B", "C"})};
    SceneHandler* handler = AddHandler([&overrides](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE;
        h.m_multiOverrideList = &overrides;
        h.m_startScene = SceneReference{"Start"};
        h.m_inbetweenScene = SceneReference{"Gap"};
        h.m_finalScene = SceneReference{"Final"};
    });
    m_shapes["A"] = m_shapes["B"] = m_shapes["C"] = RootShape{{0, 0, 0}, {0, 0, 10}, {0, 0, 1}};
    int calls = 0;
    size_t rootsAtCallback = 0;
    handler->LoadStage(0, [&] {
        ++calls;
        rootsAtCallback = handler->GetAllRootsForStage(0).size();
    });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(m_built.empty()); // requested now, built next frame
    Frames(1);
    EXPECT_EQ(m_built, (std::vector<std::string>{"Start", "A", "Gap", "B", "Gap", "C", "Final"}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rootsAtCallback, 3u); // the stage's roots have woken when it reports ready
    EXPECT_EQ(handler->GetScenarioSize(0), 3);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

// Stages 0 to 3 take the authored overrides; from stage 4 on scenes are drawn from the lists named
// by the difficulty data, where 0 picks the E list and 1 the H list.
TEST_F(GameplaySceneHandler, DifficultyScaleUsesOverridesFirstThenReproducibleDraws) {
    MultiSceneListData overrides;
    overrides.levels = {Scenes({"O0"}), Scenes({"O1"}), Scenes({"O2"}), Scenes({"O3"})};
    MultiSceneListData byDifficulty;
    byDifficulty.isDifficultyScaleData = true;
    byDifficulty.levels = {Scenes({"E0", "E1", "E2", "E3", "E4", "E5"}), Scenes({"H0", "H1", "H2", "H3", "H4", "H5"})};
    StageDifficultyData difficulty;
    difficulty.levels = {{{0}}, {{1}}, {{0, 1, 0}}};
    SceneHandler* handler = AddHandler([&](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE_DIFFICULTY_SCALE;
        h.m_loopedLevelbuffer = 1;
        h.m_randomSeedFudge = 17;
        h.m_multiOverrideList = &overrides;
        h.m_multiDifficultyList = &byDifficulty;
        h.m_difficultyData = &difficulty;
        h.m_inbetweenScene = SceneReference{"Gap"};
    });
    handler->LoadStage(3, {});
    Frames(1);
    EXPECT_EQ(m_built, std::vector<std::string>{"O3"});

    std::vector<std::vector<std::string>> draws;
    for (int attempt = 0; attempt < 2; ++attempt) {
        engine::Random::InitState(1000 + attempt); // whatever came before does not matter
        engine::Random::Range(0, 100);
        m_built.clear();
        handler->LoadStage(4, {});
        Frames(1);
        draws.push_back(m_built);
    }
    // Equal draws after two different global states mean that the load sets its own seed.
    EXPECT_EQ(draws[0], draws[1]);
    // Stage 4 uses difficulty entry min(4, 2): easy, hard, easy; no in-between scenes, not counted.
    ASSERT_EQ(draws[0].size(), 3u);
    EXPECT_EQ(draws[0][0][0], 'E');
    EXPECT_EQ(draws[0][1][0], 'H');
    EXPECT_EQ(draws[0][2][0], 'E');
    EXPECT_EQ(handler->GetScenarioSize(4), 0);
    // The seed includes the fudge: another fudge draws another sequence for some stage.
    std::set<std::vector<std::string>> sequences;
    for (int fudge = 0; fudge < 8; ++fudge) {
        handler->m_randomSeedFudge = fudge;
        m_built.clear();
        handler->LoadStage(4, {});
        Frames(1);
        sequences.insert(m_built);
    }
    // Two fudges may draw the same scenes by chance, so only more than one distinct sequence among
    // the eight is asked for.
    EXPECT_GT(sequences.size(), 1u);
}

// A single override leaves stages 1 to 40 to the draw, which takes one scene from difficulty 0.
// Forty stages are enough for both E0 and E1 to turn up; E2, the last of its list, and the H
// scenes must not appear.
TEST_F(GameplaySceneHandler, AutoScaleLoadsOneEasySceneAndNeverTheLastOfItsLevel) {
    MultiSceneListData overrides;
    overrides.levels = {Scenes({"O0"})};
    MultiSceneListData byDifficulty;
    byDifficulty.levels = {Scenes({"E0", "E1", "E2"}), Scenes({"H0", "H1"})};
    SceneHandler* handler = AddHandler([&](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE_DIFFICULTY_AUTOSCALE;
        h.m_multiOverrideList = &overrides;
        h.m_multiDifficultyList = &byDifficulty;
        h.m_inbetweenScene = SceneReference{"Gap"};
    });
    std::map<int, std::string> firstDraw;
    std::set<std::string> seen;
    for (int round = 0; round < 2; ++round) {
        for (int stage = 1; stage <= 40; ++stage) {
            // The global state differs for every round and stage, so a repeated draw can only come
            // from the stage's own seed.
            engine::Random::InitState(round * 7919 + stage);
            m_built.clear();
            handler->LoadStage(stage, {});
            Frames(1);
            ASSERT_EQ(m_built.size(), 1u) << "stage " << stage;
            EXPECT_EQ(handler->GetScenarioSize(stage), 1);
            EXPECT_EQ(handler->DifficultyArray(), std::vector<int>{0});
            seen.insert(m_built[0]);
            if (round == 0) {
                firstDraw[stage] = m_built[0];
            } else {
                EXPECT_EQ(firstDraw[stage], m_built[0]) << "stage " << stage; // reproducible
            }
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"E0", "E1"}));

    byDifficulty.levels[0] = Scenes({"Only"}); // a single scene is always drawn
    m_built.clear();
    handler->LoadStage(3, {});
    Frames(1);
    EXPECT_EQ(m_built, std::vector<std::string>{"Only"});
}

// R1 starts at the offset (1, 0, 2) and ends at (1, 0, 52). Adding the offset puts the start of R2
// at (2, 0, 54), and as that start lies 5 behind its origin, the origin is at z 59. R2 ends at (5,
// 0, 79), so R3 starts at (6, 0, 81), and after it the next position is (7, 0, 84).
TEST_F(GameplaySceneHandler, RootsChainEndToStartPlusTheOffset) {
    MultiSceneListData overrides;
    overrides.levels = {Scenes({"R1", "R2", "R3"})};
    const engine::Vector3 offset(1.0f, 0.0f, 2.0f);
    SceneHandler* handler = AddHandler([&](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE;
        h.m_multiOverrideList = &overrides;
        h.m_sceneStartOffset = offset;
    });
    m_shapes["R1"] = RootShape{{0, 0, 0}, {0, 0, 50}, {0, 0, 1}};
    m_shapes["R2"] = RootShape{{0, 0, -5}, {3, 0, 20}, {0, 0, 1}};
    m_shapes["R3"] = RootShape{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    handler->LoadStage(0, {});
    Frames(1);
    const auto roots = handler->GetAllRootsForStage(0);
    ASSERT_EQ(roots.size(), 3u);
    const auto startOf = [](const SceneRoot& r) { return r.transform().position() + r.StartPoint(); };
    ExpectNear(startOf(*roots[0]), offset);
    ExpectNear(startOf(*roots[1]) - startOf(*roots[0]), engine::Vector3(0, 0, 50) + offset);
    ExpectNear(roots[1]->transform().position(), engine::Vector3(2, 0, 59));
    ExpectNear(startOf(*roots[2]), roots[1]->transform().position() + engine::Vector3(3, 0, 20) + offset);
    ExpectNear(handler->PositionForNextRoot(), roots[2]->transform().position() + engine::Vector3(0, 0, 1) + offset);
    EXPECT_EQ(roots[0]->gameObject().name(), "R1");

    // A stage loaded without reset continues the track from there.
    const engine::Vector3 carryOn = handler->PositionForNextRoot();
    m_shapes["Next"] = RootShape{};
    // The handler keeps a pointer to this list, so a level added now is found by the next load.
    overrides.levels.push_back(Scenes({"Next"}));
    // The next position (7, 0, 84) already contains one offset and the first root of a stage adds
    // another, which puts Next at (8, 0, 86).
    handler->LoadStage(1, {}, false);
    Frames(1);
    EXPECT_EQ(handler->LastStageStartlPosition(), carryOn);
    ExpectNear(handler->GetAllRootsForStage(1).at(0)->transform().position(), carryOn + offset);
}

// Straight is turned from z to x. Its start, 4 behind the origin, then lies 4 lower in x, so the
// origin is at x 14 and the end, 30 further on, at 44.
TEST_F(GameplaySceneHandler, OrientedRootsTurnToThePreviousEndDirection) {
    MultiSceneListData overrides;
    overrides.levels = {Scenes({"Bend", "Straight"})};
    SceneHandler* handler = AddHandler([&](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE;
        h.m_multiOverrideList = &overrides;
        h.m_useOrientation = true;
    });
    m_shapes["Bend"] = RootShape{{0, 0, 0}, {10, 0, 10}, {1, 0, 0}}; // turns right
    m_shapes["Straight"] = RootShape{{0, 0, -4}, {0, 0, 30}, {0, 0, 1}};
    handler->LoadStage(0, {});
    Frames(1);
    const auto roots = handler->GetAllRootsForStage(0);
    ASSERT_EQ(roots.size(), 2u);
    ExpectNear(roots[1]->transform().forward(), engine::Vector3(1, 0, 0));
    // Its rotated start point lies on the bend's end.
    ExpectNear(roots[1]->transform().position() + roots[1]->StartPoint(), engine::Vector3(10, 0, 10));
    ExpectNear(handler->OrientationForNextRoot(), engine::Vector3(1, 0, 0));
    ExpectNear(handler->PositionForNextRoot(), engine::Vector3(10 + 4 + 30, 0, 10));
}

// The callback is deferred even when there is nothing to wait for, so a caller may rely on
// UnloadAll returning first.
TEST_F(GameplaySceneHandler, UnloadAllCallsBackOneFrameLaterEvenWithNothingLoaded) {
    SceneHandler* handler = AddHandler([](SceneHandler&) {});
    int calls = 0;
    handler->UnloadAll([&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 1);
    handler->UnloadAll({}); // no callback: nothing to call
    Frames(1);
}

// The stage holds two instances of one scene name and a Props scene without a root, so unloading
// has to go by more than the roots or distinct names.
TEST_F(GameplaySceneHandler, UnloadAllDestroysTheRootsUnloadsTheScenesAndAllowsAReload) {
    MultiSceneListData overrides;
    overrides.levels = {Scenes({"Road", "Road"})};
    SceneHandler* handler = AddHandler([&](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE;
        h.m_multiOverrideList = &overrides;
        h.m_startScene = SceneReference{"Props"}; // no root of its own
    });
    m_shapes["Road"] = RootShape{{0, 0, 0}, {0, 0, 50}, {0, 0, 1}};
    handler->LoadStage(0, {});
    Frames(1);
    ASSERT_EQ(handler->GetAllRootsForStage(0).size(), 2u);
    // Kept past the unload: the handle tests as null once its object is destroyed, which the
    // callback checks.
    const auto oldRoot = handler->GetAllRootsForStage(0)[0];
    int calls = 0;
    bool rootGoneAtCallback = false;
    handler->UnloadAll([&] {
        ++calls;
        rootGoneAtCallback = !oldRoot;
        handler->LoadStage(0, {}); // what the scene controller does: rebuild at once
    });
    // The handler forgets its stages at once, while the scenes are checked after the next frame; a
    // reload from the callback therefore starts from empty lists.
    EXPECT_TRUE(handler->LoadedSceneNames().empty());
    EXPECT_TRUE(handler->GetAllRootsForStage(0).empty());
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rootGoneAtCallback);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Props"), nullptr);
    Frames(1);
    // Rebuilt from zero: the old instances are gone and the new roots start where the old ones did.
    EXPECT_EQ(world().loadedScenes().size(), 1u + 3u); // the test scene plus Props, Road, Road
    const auto roots = handler->GetAllRootsForStage(0);
    ASSERT_EQ(roots.size(), 2u);
    ExpectNear(roots[0]->transform().position(), engine::Vector3(0, 0, 0));
    ExpectNear(roots[1]->transform().position(), engine::Vector3(0, 0, 50));
}

// A stage unloads through its roots, so stage 1 keeps its scene and its entry although its
// callback still runs.
TEST_F(GameplaySceneHandler, UnloadStageOfAStageWithoutRootsUnloadsNothing) {
    SceneHandler* handler = AddHandler([](SceneHandler&) {});
    m_shapes["WithRoot"] = RootShape{};
    handler->LoadSceneByName(1, "Plain", {});
    handler->LoadSceneByName(2, "WithRoot", {});
    Frames(1);
    int calls = 0;
    handler->UnloadStage(1, [&calls] { ++calls; });
    handler->UnloadStage(2, [&calls] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Plain"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("WithRoot"), nullptr);
    EXPECT_EQ(handler->LoadedSceneNames().count(1), 1u);
    EXPECT_EQ(handler->LoadedSceneNames().count(2), 0u);
    // Clearing everything also unloads the rootless stage, which nothing could reach afterwards.
    handler->UnloadAll({});
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Plain"), nullptr);
}

// With the offset of 5, Track starts at z 5, ends at 45 and leaves 50 as the next position, which
// is where stage 1 begins. Retry has its start 2 ahead of its origin, so putting that start at 50
// places the origin at 48.
TEST_F(GameplaySceneHandler, LoadSceneByNamePlacesTheSceneByThePositionFlags) {
    MultiSceneListData overrides;
    overrides.levels = {Scenes({"Track"})};
    SceneHandler* handler = AddHandler([&](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE;
        h.m_multiOverrideList = &overrides;
        h.m_sceneStartOffset = engine::Vector3(0, 0, 5);
    });
    m_shapes["Track"] = RootShape{{0, 0, 0}, {0, 0, 40}, {0, 0, 1}};
    m_shapes["Retry"] = RootShape{{0, 0, 2}, {0, 0, 40}, {0, 0, 1}};
    handler->LoadStage(0, {}, true);
    Frames(1);
    handler->LoadStage(1, {}, false); // the second stage begins at 5 + 40 + 5 and its root sits at 55
    Frames(1);
    ExpectNear(handler->LastStageStartlPosition(), engine::Vector3(0, 0, 50));

    int loaded = 0;
    handler->LoadSceneByName(
        7, "Retry", [&loaded] { ++loaded; }, true, true);
    Frames(1);
    EXPECT_EQ(loaded, 1);
    const auto retry = handler->GetAllRootsForStage(7);
    ASSERT_EQ(retry.size(), 1u);
    // Placed again where the last stage began, without the offset.
    ExpectNear(retry[0]->transform().position() + retry[0]->StartPoint(), engine::Vector3(0, 0, 50));
    EXPECT_EQ(handler->LoadedSceneNames().at(7), std::vector<std::string>{"Retry"});

    handler->LoadSceneByName(8, "Retry", {}, false, false); // continues: the start moves to the next position
    // Read before the frame, because building Retry moves the next position on.
    const engine::Vector3 next = handler->PositionForNextRoot();
    EXPECT_EQ(handler->LastStageStartlPosition(), next);
    Frames(1);
    ExpectNear(handler->GetAllRootsForStage(8).at(0)->transform().position(), next - engine::Vector3(0, 0, 2));

    handler->LoadSceneByName(9, "Retry", {}, true, false); // reset: both positions become zero
    EXPECT_EQ(handler->PositionForNextRoot(), engine::Vector3(0.0f));
    EXPECT_EQ(handler->LastStageStartlPosition(), engine::Vector3(0.0f));
}

// The entry asks for difficulties 0, 5 and 1: the first gives E0, the other two are skipped with
// one error each, and the stage still reports ready. The absent override list adds no error of its
// own.
TEST_F(GameplaySceneHandler, MissingListsAndBadDifficultyIndicesAreLoggedNotFatal) {
    testing_common::LogCapture log;
    MultiSceneListData byDifficulty;
    byDifficulty.levels = {Scenes({"E0"}), SceneData{}};
    StageDifficultyData difficulty;
    difficulty.levels = {{{0, 5, 1}}};
    SceneHandler* handler = AddHandler([&](SceneHandler& h) {
        h.m_loader = LoadType::MULTI_SCENE_DIFFICULTY_SCALE;
        h.m_multiDifficultyList = &byDifficulty;
        h.m_difficultyData = &difficulty;
    });
    int calls = 0;
    handler->LoadStage(0, [&calls] { ++calls; });
    Frames(1);
    EXPECT_EQ(m_built, std::vector<std::string>{"E0"});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2); // difficulty 5 does not exist, difficulty 1 is empty

    handler->m_loader = LoadType::SIMPLE_SCENE; // no simple list authored
    handler->LoadStage(1, {});
    EXPECT_TRUE(log.Has("CORE :: SceneHandler: no simple scene list for SIMPLE_SCENE"));
}

// Goes through real content files: the handler is read from Game.json, its list from Days.json,
// and stage 1 is the second level, Tuesday. The root starts at the offset 3, ends at 83 and leaves
// 86 as the next position.
TEST_F(GameplaySceneHandler, TheAuthoredHandlerOfTheGameSceneIsTheInstance) {
    const auto root = std::filesystem::temp_directory_path() / ("patrolday-scenehandler-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "resources/Scenes");
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "resources/Scenes/Days.json")
        << R"({"type": "ZBGameplay::SimpleSceneListData", "fields": {"levels": [{"m_name": "Monday"}, {"m_name": "Tuesday"}]}})";
    std::ofstream(root / "scenes/Game.json") << R"({"objects": [{"name": "SceneHandler", "components": [
        {"type": "ZBGameplay::SceneHandler", "fields": {"m_loader": "SIMPLE_SCENE", "m_loopedLevelbuffer": 9,
         "m_sceneStartOffset": [0, 0, 3], "m_simple": "Scenes/Days", "m_startScene": {"m_name": ""}}}]}]})";
    std::ofstream(root / "scenes/Tuesday.json") << R"({"objects": [{"name": "Road", "components": [
        {"type": "ZBGameplay::SceneRoot", "fields": {"m_endPosition": [0, 0, 80]}}]}]})";
    const auto previous = engine::Resources::ContentRoot();
    engine::Resources::Clear();
    // From here scenes come from files under the root, in place of the builder set in SetUp, so
    // this has to precede LoadSceneNow.
    engine::Resources::SetContentRoot(root);
    engine::Resources::InstallSceneSource(world());

    std::string error;
    ASSERT_NE(world().LoadSceneNow("Game", error), nullptr) << error;
    SceneHandler* handler = SceneHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->isTemporaryInstance());
    EXPECT_EQ(handler->gameObject().scene(), &world().persistentScene()); // survives scene loads
    ASSERT_NE(handler->m_simple, nullptr);
    EXPECT_EQ(handler->m_loopedLevelbuffer, 2); // held to the list's length
    handler->LoadStage(1, {});
    Frames(1);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Tuesday"), nullptr);
    ASSERT_EQ(handler->GetAllRootsForStage(1).size(), 1u);
    ExpectNear(handler->PositionForNextRoot(), engine::Vector3(0, 0, 3 + 80 + 3));

    // Puts the earlier content root back for the tests that run later in this process, then
    // removes the files.
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(previous);
    std::filesystem::remove_all(root);
}

// A true answer from LoadSceneByName means that the request was taken; the scene exists only after
// the next frame, so unloading it before that is refused.
TEST_F(GameplaySceneHandler, SceneHelperLoadsOnlyLoadableScenesAndUnloadsLoadedOnes) {
    EXPECT_FALSE(ZBGameplay::SceneHelper::IsSceneValid("MissingRoad"));
    EXPECT_FALSE(ZBGameplay::SceneHelper::LoadSceneByName("MissingRoad", engine::LoadSceneMode::Additive));
    EXPECT_TRUE(ZBGameplay::SceneHelper::LoadSceneByName("Road", engine::LoadSceneMode::Additive));
    EXPECT_FALSE(ZBGameplay::SceneHelper::UnloadScene("Road")); // not built before the next frame
    Frames(1);
    EXPECT_EQ(m_built, std::vector<std::string>{"Road"});
    EXPECT_TRUE(ZBGameplay::SceneHelper::UnloadScene("Road"));
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Road"), nullptr);

    // Single replaces what was loaded, including the test scene, so one scene is left and
    // ReloadScene rebuilds it without adding a second.
    ZBGameplay::SceneHelper::LoadSceneByName("Road", engine::LoadSceneMode::Single);
    Frames(1);
    ASSERT_EQ(world().loadedScenes().size(), 1u);
    m_built.clear();
    ZBGameplay::SceneHelper::ReloadScene();
    Frames(1);
    EXPECT_EQ(m_built, std::vector<std::string>{"Road"});
    EXPECT_EQ(world().loadedScenes().size(), 1u);
}
