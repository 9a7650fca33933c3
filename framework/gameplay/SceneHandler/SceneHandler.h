#pragma once
// Builds a stage from authored scenes loaded additively one after another: an optional start scene,
// content scenes chosen by stage index (optionally with an in-between scene between them) and an
// optional final scene. Content scenes carry a SceneRoot that chains onto the previous one.
//
// The authored lists are fields of the handler object authored into the game scene; Instance()
// adopts that object. A handler created from nothing has no lists and loads only what it is told
// by name (LoadSceneByName).
//
// Timing: loads requested in frame N are built at the start of frame N+1, in request order (their
// roots wake in that order); the stage-loaded callback runs in frame N+1 after Update. Unloads
// destroy the roots at the end of frame N; the callback runs in frame N+1, possibly before the
// unloads have completed.
//
// Seeded draws (difficulty generation) reseed the shared engine::Random with stage + seed fudge.
// The generator is xoshiro128**: a given stage and fudge always draw the same scenes, on every
// machine.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/SceneHandler/MultiSceneListData.h"
#include "framework/gameplay/SceneHandler/SceneReference.h"
#include "framework/gameplay/SceneHandler/SceneRoot.h"
#include "framework/gameplay/SceneHandler/SimpleSceneListData.h"
#include "framework/gameplay/SceneHandler/StageDifficultyData.h"

namespace ZBGameplay {

class SceneHandler : public ZBCore::Utils::MonoSingleton<SceneHandler> {
public:
    enum class LoadType : int32_t {
        SIMPLE_SCENE = 0,
        MULTI_SCENE = 1,
        MULTI_SCENE_DIFFICULTY_SCALE = 2,
        MULTI_SCENE_DIFFICULTY_AUTOSCALE = 3,
    };
    using Action = std::function<void()>;

    static void Reflect(auto& t) {
        t.Field("m_loader", &SceneHandler::m_loader)
            .Field("m_sceneStartOffset", &SceneHandler::m_sceneStartOffset)
            .Field("m_randomSeedFudge", &SceneHandler::m_randomSeedFudge)
            .Field("m_loopedLevelbuffer", &SceneHandler::m_loopedLevelbuffer)
            .Field("m_useOrientation", &SceneHandler::m_useOrientation)
            .Field("m_startScene", &SceneHandler::m_startScene)
            .Field("m_inbetweenScene", &SceneHandler::m_inbetweenScene)
            .Field("m_finalScene", &SceneHandler::m_finalScene)
            .Field("m_simple", &SceneHandler::m_simple)
            .Field("m_multiOverrideList", &SceneHandler::m_multiOverrideList)
            .Field("m_multiDifficultyList", &SceneHandler::m_multiDifficultyList)
            .Field("m_difficultyData", &SceneHandler::m_difficultyData);
    }
    // Registers the handler, SceneRoot and the scene-list records with the content registry.
    static void RegisterTypes();

    // Index into a list of `count` entries for a stage: the stage itself while it is inside the list,
    // then the last `loopBuffer` entries in turn (n = 5, b = 2: 5, 6, 7, 8 -> 3, 4, 3, 4). The buffer
    // is held to 1..count. -1 for an empty list or a negative stage.
    static int LoopedIndex(int stageIndex, int count, int loopBuffer);

    // Holds the loop buffer to the length of the list in use.
    void Init() override;
    // Authoring check: the loop buffer stays within 1..99999.
    void OnValidate();

    // Builds a stage; `stageLoaded` (may be empty) runs one frame later.
    void LoadStage(int stageIndex, Action stageLoaded, bool resetPosition = true);
    // Loads one named scene as stage `scenarioIndex`; keepSamePos re-places it where the last stage began.
    void LoadSceneByName(int scenarioIndex, const std::string& sceneName, Action sceneLoaded, bool resetPosition = true,
                         bool keepSamePos = false);
    // Destroys the stage's roots and unloads its scenes (index -1: every stage); `callback` runs one
    // frame later. A single stage without registered roots unloads nothing.
    void UnloadStage(int index, Action callback);
    void UnloadAll(Action callback);
    // Called by each SceneRoot when it wakes: the next root attaches to this one's end.
    void RegisterRoot(SceneRoot& newSceneRoot);

    engine::Vector3 OrientationForNextRoot() const { return m_nextRootForward; }
    engine::Vector3 PositionForNextRoot() const { return m_nextRootPosition; }
    engine::Vector3 LastStageStartlPosition() const { return m_lastStageStartPosition; }
    bool IsUsingOrientation() const { return m_useOrientation; }
    LoadType LoadingType() const { return m_loader; }

    // The roots registered for a stage (empty when it has none); entries read null once destroyed.
    std::vector<engine::Ref<SceneRoot>> GetAllRootsForStage(int stageIndex) const;
    // Content scenes counted for the stage (0 for a stage never generated).
    int GetScenarioSize(int index) const;
    int GetLevelSize(int) const { return 1; }
    int GetTotalDifficulty(int) const { return 0; }

    // Names of the scenes loaded per stage, in load order.
    const std::map<int, std::vector<std::string>>& LoadedSceneNames() const { return m_loadedSceneNames; }
    // The difficulty sequence of the last auto-scaled stage.
    const std::vector<int>& DifficultyArray() const { return m_difficultyArray; }

    // Authored.
    LoadType m_loader = LoadType::SIMPLE_SCENE;
    engine::Vector3 m_sceneStartOffset{0.0f}; // added to every next-root position
    int32_t m_randomSeedFudge = 0;            // added to the stage index to seed the draws
    int32_t m_loopedLevelbuffer = 1;          // how many last entries repeat after the list ends
    bool m_useOrientation = false;            // roots also turn to the previous root's end direction
    SceneReference m_startScene;
    SceneReference m_inbetweenScene;
    SceneReference m_finalScene;
    const SimpleSceneListData* m_simple = nullptr;
    const MultiSceneListData* m_multiOverrideList = nullptr;
    const MultiSceneListData* m_multiDifficultyList = nullptr;
    const StageDifficultyData* m_difficultyData = nullptr;

private:
    void LoadScene(const SceneReference& scene, int stage);
    void GenerateMulti(int stageIndex);
    void GenerateDifficultyScale(int stageIndex);
    void GenerateAutoScale(int stageIndex);
    // The difficulty list's scenes for difficulty `d`; null (logged) when it has none.
    const std::vector<SceneReference>* DifficultyScenes(int d, int stageIndex) const;
    int OverrideCount() const;
    void DestroyAndUnload(int stage);
    engine::Routine CallNextFrame(Action callback);
    engine::Routine CleanUp(int index, Action callback);

    engine::Vector3 m_nextRootForward{0.0f, 0.0f, 1.0f};
    engine::Vector3 m_nextRootPosition{0.0f};
    engine::Vector3 m_lastStageStartPosition{0.0f};
    std::map<int, std::vector<std::string>> m_loadedSceneNames;
    std::map<int, std::vector<engine::Ref<SceneRoot>>> m_loadedSceneRoots;
    std::map<int, int> m_stageSizes;
    std::vector<int> m_difficultyArray;
    int m_currentLoadingStage = 0;
};

} // namespace ZBGameplay

template <> struct engine::EnumNames<ZBGameplay::SceneHandler::LoadType> {
    static std::vector<std::pair<const char*, ZBGameplay::SceneHandler::LoadType>> Get() {
        using L = ZBGameplay::SceneHandler::LoadType;
        return {{"SIMPLE_SCENE", L::SIMPLE_SCENE},
                {"MULTI_SCENE", L::MULTI_SCENE},
                {"MULTI_SCENE_DIFFICULTY_SCALE", L::MULTI_SCENE_DIFFICULTY_SCALE},
                {"MULTI_SCENE_DIFFICULTY_AUTOSCALE", L::MULTI_SCENE_DIFFICULTY_AUTOSCALE}};
    }
};
