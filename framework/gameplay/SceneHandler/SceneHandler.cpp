/*
 * Turns a stage index into a series of additive scene loads and remembers, per stage, what was
 * loaded so it can be taken down again. LoadStage sets the start position, queues the scenes
 * picked by the loader type and returns; the scenes' roots wake a frame later, read the next-root
 * position and pass their own end back through RegisterRoot. Request order therefore decides the
 * layout of the track. The name and root maps share the stage index as key, and CleanUp walks
 * both.
 */
#include "framework/gameplay/SceneHandler/SceneHandler.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Log/Debugger.h"

namespace ZBGameplay {

// Past the end, the overshoot wraps inside the tail: with 4 entries and a buffer of 3, stage 9
// gives 4 - 3 + (9 - 4) % 3 = 3.
int SceneHandler::LoopedIndex(int stageIndex, int count, int loopBuffer) {
    if (count <= 0 || stageIndex < 0) {
        return -1;
    }
    if (stageIndex < count) {
        return stageIndex;
    }
    // A buffer of 0 would divide by zero and one longer than the list would index before it.
    const int buffer = std::clamp(loopBuffer, 1, count);
    return count - buffer + (stageIndex - count) % buffer;
}

// Only the upper bound is applied here. An empty list brings the buffer to 0, which LoopedIndex
// tolerates because it tests the count first and clamps the buffer itself.
void SceneHandler::Init() {
    const bool simple = m_loader == LoadType::SIMPLE_SCENE;
    if (simple && m_simple != nullptr) {
        m_loopedLevelbuffer = std::min(static_cast<int32_t>(m_simple->levels.size()), m_loopedLevelbuffer);
    } else if (!simple && m_multiOverrideList != nullptr) {
        m_loopedLevelbuffer = std::min(static_cast<int32_t>(m_multiOverrideList->levels.size()), m_loopedLevelbuffer);
    }
}

void SceneHandler::OnValidate() {
    m_loopedLevelbuffer = std::clamp(m_loopedLevelbuffer, 1, 99999);
}

// An empty reference is skipped silently, which is what makes the start, in-between and final
// scenes optional. The name is recorded for each request, so a scene requested twice is also
// unloaded twice.
void SceneHandler::LoadScene(const SceneReference& scene, int stage) {
    if (!scene.Exists()) {
        return;
    }
    m_loadedSceneNames[stage].push_back(scene.GetName());
    engine::SceneManager::LoadSceneAsync(scene.GetName(), engine::LoadSceneMode::Additive);
}

int SceneHandler::OverrideCount() const {
    return m_multiOverrideList != nullptr ? static_cast<int>(m_multiOverrideList->levels.size()) : 0;
}

void SceneHandler::LoadStage(int stageIndex, Action stageLoaded, bool resetPosition) {
    m_currentLoadingStage = stageIndex;
    // Start from zero, since the generators only increment and loading the same stage again would
    // otherwise add to the old count.
    m_stageSizes[stageIndex] = 0;
    if (resetPosition) {
        m_nextRootPosition = engine::Vector3(0.0f);
    }
    const engine::Vector3 stageStart = m_nextRootPosition;
    // The start is remembered without the offset, while the first root is placed with it: after a
    // reset and an offset of z = 2, the stage start is 0 and the first root's start point lands at
    // 2.
    m_lastStageStartPosition = stageStart;
    m_nextRootPosition = stageStart + m_sceneStartOffset;

    LoadScene(m_startScene, stageIndex);
    switch (m_loader) {
    case LoadType::SIMPLE_SCENE:
        if (m_simple == nullptr) {
            ZB_LOG_ERROR(ZBCore::LogSystem::CORE, "SceneHandler: no simple scene list for SIMPLE_SCENE");
        } else {
            LoadScene(m_simple->GetScene(stageIndex, m_loopedLevelbuffer), stageIndex);
        }
        break;
    case LoadType::MULTI_SCENE:
        GenerateMulti(stageIndex);
        break;
    case LoadType::MULTI_SCENE_DIFFICULTY_SCALE:
        // With three override entries, stages 0 to 2 are authored and stage 3 onwards is
        // generated, so the override list does not loop in the two scaling modes.
        if (stageIndex < OverrideCount()) {
            GenerateMulti(stageIndex);
        } else {
            GenerateDifficultyScale(stageIndex);
        }
        break;
    case LoadType::MULTI_SCENE_DIFFICULTY_AUTOSCALE:
        if (stageIndex < OverrideCount()) {
            GenerateMulti(stageIndex);
        } else {
            GenerateAutoScale(stageIndex);
        }
        break;
    }
    LoadScene(m_finalScene, stageIndex);
    StartRoutine(CallNextFrame(std::move(stageLoaded)));
}

void SceneHandler::GenerateMulti(int stageIndex) {
    // A missing list counts as zero entries and yields -1, so the list is dereferenced below only
    // when it exists.
    const int index = LoopedIndex(stageIndex, OverrideCount(), m_loopedLevelbuffer);
    if (index < 0) {
        ZB_LOG_ERROR(ZBCore::LogSystem::CORE, "SceneHandler: no override scene list for stage {}", stageIndex);
        return;
    }
    const auto& scenes = m_multiOverrideList->levels[static_cast<size_t>(index)].scenes;
    for (size_t i = 0; i < scenes.size(); ++i) {
        // In-between scenes go between neighbours and are not counted: three content scenes
        // request five loads but give a stage size of 3.
        if (i > 0) {
            LoadScene(m_inbetweenScene, stageIndex);
        }
        LoadScene(scenes[i], stageIndex);
        ++m_stageSizes[stageIndex];
    }
}

// A non-null result has at least one scene, so callers can draw an index from it. It points into
// the authored record rather than to a copy.
const std::vector<SceneReference>* SceneHandler::DifficultyScenes(int d, int stageIndex) const {
    if (m_multiDifficultyList == nullptr || d < 0 || d >= static_cast<int>(m_multiDifficultyList->levels.size()) ||
        m_multiDifficultyList->levels[static_cast<size_t>(d)].scenes.empty()) {
        ZB_LOG_ERROR(ZBCore::LogSystem::CORE, "SceneHandler: difficulty {} of stage {} has no scenes", d, stageIndex);
        return nullptr;
    }
    return &m_multiDifficultyList->levels[static_cast<size_t>(d)].scenes;
}

void SceneHandler::GenerateDifficultyScale(int stageIndex) {
    // Seeding comes before any draw, so the picks depend only on the stage and the fudge, not on
    // earlier use of the shared generator.
    engine::Random::InitState(stageIndex + m_randomSeedFudge);
    if (m_difficultyData == nullptr || m_difficultyData->levels.empty()) {
        ZB_LOG_ERROR(ZBCore::LogSystem::CORE, "SceneHandler: no difficulty data for stage {}", stageIndex);
        return;
    }
    // Stages past the table reuse its last row: with three rows, stage 7 reads row 2.
    const int last = static_cast<int>(m_difficultyData->levels.size()) - 1;
    const auto& difficulties =
        m_difficultyData->levels[static_cast<size_t>(std::clamp(stageIndex, 0, last))].difficulties;
    for (const int d : difficulties) {
        // A difficulty without scenes is logged and skipped without using up a draw.
        if (const auto* scenes = DifficultyScenes(d, stageIndex)) {
            LoadScene((*scenes)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(scenes->size())))],
                      stageIndex);
        }
    }
}

void SceneHandler::GenerateAutoScale(int stageIndex) {
    // The sequence is a single 0 (max of a draw from -2..0 and 0); the draw and the shuffle still
    // advance the shared generator before it is reseeded, as they always have.
    m_difficultyArray = {std::max(engine::Random::Range(-2, 1), 0)};
    for (size_t i = m_difficultyArray.size(); i-- > 1;) {
        const int j = engine::Random::Range(0, static_cast<int>(i) + 1);
        std::swap(m_difficultyArray[i], m_difficultyArray[static_cast<size_t>(j)]);
    }
    engine::Random::InitState(stageIndex + m_randomSeedFudge);
    const int levelCount =
        m_multiDifficultyList != nullptr ? static_cast<int>(m_multiDifficultyList->levels.size()) : 0;
    for (size_t i = 0; i < m_difficultyArray.size(); ++i) {
        const int e = m_difficultyArray[i];
        int level = -1;
        // Finds the highest list level not above the wanted difficulty. With no levels it stays
        // -1, which DifficultyScenes logs and rejects.
        for (int j = levelCount - 1; j >= 0; --j) {
            if (e >= j) {
                level = j;
                break;
            }
        }
        const auto* scenes = DifficultyScenes(level, stageIndex);
        if (scenes == nullptr) {
            continue;
        }
        // The last scene of a level is kept out of generated stages unless it is the only one.
        const int drawn = engine::Random::Range(0, static_cast<int>(scenes->size()) - 1);
        if (i > 0) {
            LoadScene(m_inbetweenScene, stageIndex);
        }
        LoadScene((*scenes)[static_cast<size_t>(drawn)], stageIndex);
        ++m_stageSizes[stageIndex];
    }
}

void SceneHandler::LoadSceneByName(int scenarioIndex, const std::string& sceneName, Action sceneLoaded,
                                   bool resetPosition, bool keepSamePos) {
    m_currentLoadingStage = scenarioIndex;
    // keepSamePos wins over resetPosition, which is true by default. It leaves the remembered
    // start untouched, so repeated swaps all begin at the same place.
    if (keepSamePos) {
        m_nextRootPosition = m_lastStageStartPosition;
    } else if (resetPosition) {
        m_nextRootPosition = engine::Vector3(0.0f);
        m_lastStageStartPosition = engine::Vector3(0.0f);
    } else {
        m_lastStageStartPosition = m_nextRootPosition;
    }
    LoadScene(SceneReference{sceneName}, scenarioIndex);
    StartRoutine(CallNextFrame(std::move(sceneLoaded)));
}

// Expects a root that is already placed, since its position feeds the next one: a root at z = 2
// with an end offset of 10 and a start offset of 2 puts the next start at 14. The root is filed
// under the stage requested last, because it wakes after the load call has returned.
void SceneHandler::RegisterRoot(SceneRoot& newSceneRoot) {
    m_nextRootForward = engine::Normalize(newSceneRoot.EndPointForward());
    m_nextRootPosition = newSceneRoot.transform().position() + newSceneRoot.EndPoint() + m_sceneStartOffset;
    m_loadedSceneRoots[m_currentLoadingStage].push_back(engine::Ref<SceneRoot>(&newSceneRoot));
}

// Looks up with find so that asking about an unknown stage adds no entry; the returned copy does
// not follow later registrations.
std::vector<engine::Ref<SceneRoot>> SceneHandler::GetAllRootsForStage(int stageIndex) const {
    const auto it = m_loadedSceneRoots.find(stageIndex);
    return it != m_loadedSceneRoots.end() ? it->second : std::vector<engine::Ref<SceneRoot>>{};
}

int SceneHandler::GetScenarioSize(int index) const {
    const auto it = m_stageSizes.find(index);
    return it != m_stageSizes.end() ? it->second : 0;
}

void SceneHandler::UnloadStage(int index, Action callback) {
    StartRoutine(CleanUp(index, std::move(callback)));
}

void SceneHandler::UnloadAll(Action callback) {
    UnloadStage(-1, std::move(callback));
}

// Leaves both maps unchanged, because CleanUp calls it while iterating over the names; erasing the
// entries is the caller's job. Roots that were destroyed earlier read null and are passed over.
void SceneHandler::DestroyAndUnload(int stage) {
    if (const auto roots = m_loadedSceneRoots.find(stage); roots != m_loadedSceneRoots.end()) {
        for (const auto& root : roots->second) {
            if (SceneRoot* live = root.Get()) {
                engine::World::Current()->Destroy(&live->gameObject());
            }
        }
    }
    if (const auto names = m_loadedSceneNames.find(stage); names != m_loadedSceneNames.end()) {
        for (const std::string& name : names->second) {
            engine::SceneManager::UnloadSceneAsync(name);
        }
    }
}

// The callback is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the wait.
engine::Routine SceneHandler::CleanUp(int index, Action callback) {
    if (index == -1) {
        // Every recorded stage, also one whose scenes have no root: once the lists are cleared
        // nothing could unload those scenes any more.
        for (const auto& [stage, names] : m_loadedSceneNames) {
            DestroyAndUnload(stage);
        }
        m_loadedSceneRoots.clear();
        m_loadedSceneNames.clear();
    } else if (m_loadedSceneRoots.count(index) != 0) {
        DestroyAndUnload(index);
        m_loadedSceneRoots.erase(index);
        m_loadedSceneNames.erase(index);
    }
    co_await engine::NextFrame{};
    if (callback) {
        callback();
    }
}

engine::Routine SceneHandler::CallNextFrame(Action callback) {
    co_await engine::NextFrame{};
    if (callback) {
        callback();
    }
}

} // namespace ZBGameplay
