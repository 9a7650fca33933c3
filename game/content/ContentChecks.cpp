/*
 * Attaches validation functions to the game's content record types. RegisterContentChecks finds
 * each type by name in the record registry and stores a wrapper that casts the generic record to
 * its concrete type and runs the matching check. The checks report through the RecordCheck they
 * are handed. The types must be in the registry before this runs, because a name that is not found
 * is skipped without a message.
 */
#include "game/content/ContentChecks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/content/Record.h"
#include "engine/content/RecordCheck.h"
#include "framework/gameplay/SceneHandler/SimpleSceneListData.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/LevelScriptable.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/content/RoundScriptable.h"

namespace {

// Display units (the speed read-out): a car at 0 never arrives, one past this crosses the road unseen.
constexpr int32_t MAX_SPEED = 300;
// Money a single verdict or loss may pay or cost; far past the week's balance, far below any overflow.
constexpr int32_t MAX_REWARD = 1'000'000;
// Level progress of one verdict; a whole day is 1.
constexpr float MAX_PROGRESS = 1.0f;

// The cast is unchecked, so `typeName` must be the registered name of T itself; a mismatched pair
// would read one record as another type. The wrapper captures the function pointer by value and so
// can outlive this call.
template <class T> void Install(const char* typeName, void (*check)(const T&, engine::RecordCheck&)) {
    if (engine::RecordType* type = engine::RecordRegistry::Find(typeName)) {
        type->check = [check](const engine::Record& record, engine::RecordCheck& c) {
            check(static_cast<const T&>(record), c);
        };
    }
}

void CheckDriver(const DriverScriptable& d, engine::RecordCheck& c) {
    c.Require(static_cast<bool>(d.carModel), "carModel", "the car body spawned for this driver (a template path)");
    c.Range("speed", d.speed, 1, MAX_SPEED);
}

void CheckRound(const RoundScriptable& r, engine::RecordCheck& c) {
    c.NotEmptyNoNulls("drivers", r.drivers, "driver record");
    // Unlike `drivers`, this list is tested only for null entries, so a round may leave it empty.
    c.NoNulls("targetCars", r.targetCars, "driver record");
    c.Range("speedLimit", r.speedLimit, 1, MAX_SPEED);
    c.Range("carSpawnSpeed", r.carSpawnSpeed, 0.05f, 60.0f);
}

void CheckLevel(const LevelScriptable& l, engine::RecordCheck& c) {
    c.NotEmptyNoNulls("rounds", l.rounds, "round record");
}

void CheckProgress(const ProgressSettingsScriptable& p, engine::RecordCheck& c) {
    // The bounds are symmetric because a verdict may also set the day back or cost money: -0.25
    // takes away a quarter of a day.
    c.Range("letGoProgress", p.letGoProgress, -MAX_PROGRESS, MAX_PROGRESS);
    c.Range("fineProgress", p.fineProgress, -MAX_PROGRESS, MAX_PROGRESS);
    c.Range("arrestProgress", p.arrestProgress, -MAX_PROGRESS, MAX_PROGRESS);
    c.Range("letGoReward", p.letGoReward, -MAX_REWARD, MAX_REWARD);
    c.Range("finedReward", p.finedReward, -MAX_REWARD, MAX_REWARD);
    c.Range("arrestedReward", p.arrestedReward, -MAX_REWARD, MAX_REWARD);
}

void CheckGameplay(const GameplayConfig& g, engine::RecordCheck& c) {
    c.NotEmptyNoNulls("levels", g.levels, "level record");
    // The upper bound follows the level list: five levels allow 1 to 5. With no levels it would be
    // 0, below the lower bound, so max keeps the range at 1 to 1 and the empty list is reported by
    // the check above.
    c.Range("loopLevels", g.loopLevels, 1, std::max<int32_t>(1, static_cast<int32_t>(g.levels.size())));
    c.Require(g.letGoSettings != nullptr, "letGoSettings", "the verdict table of drivers to let go");
    c.Require(g.finedSettings != nullptr, "finedSettings", "the verdict table of drivers to fine");
    c.Require(g.arrestSettings != nullptr, "arrestSettings", "the verdict table of drivers to arrest");
    c.Range("displayScanUIDuration", g.displayScanUIDuration, 0.0f, 60.0f);
    c.Range("crashedProgress", g.crashedProgress, -MAX_PROGRESS, MAX_PROGRESS);
    c.Range("escapedProgress", g.escapedProgress, -MAX_PROGRESS, MAX_PROGRESS);
    c.Range("crashedCoinReward", g.crashedCoinReward, -MAX_REWARD, MAX_REWARD);
    c.Range("escapedCoinReward", g.escapedCoinReward, -MAX_REWARD, MAX_REWARD);
    c.Range("crashForce", g.crashForce, 0.0f, 10000.0f);
    c.Range("correctTargetBonus", g.correctTargetBonus, 0.0f, 100.0f);
    c.Range("speedMultiplier", g.speedMultiplier, 0.01f, 100.0f);
    c.Range("scanDuration", g.scanDuration, 0.01f, 60.0f);
    // A day ends when its progress reaches 1: some right verdict must move it forward.
    const ProgressSettingsScriptable* tables[] = {g.letGoSettings, g.finedSettings, g.arrestSettings};
    bool forward = false;
    for (const ProgressSettingsScriptable* t : tables) {
        forward = forward ||
                  (t != nullptr && (t->letGoProgress > 0.0f || t->fineProgress > 0.0f || t->arrestProgress > 0.0f));
    }
    // Reported only when nothing else has failed, so a missing table is not also blamed for a lack
    // of progress.
    if (c.ok() && !forward) {
        c.Fail("letGoSettings", "no verdict moves a day forward: some progress of the three tables must be above 0");
    }
}

void CheckAssets(const AssetsConfig& a, engine::RecordCheck& c) {
    c.Require(static_cast<bool>(a.PoliceCar), "PoliceCar", "the police car of chase rounds (a template path)");
    c.Require(a.PoliceDriver != nullptr, "PoliceDriver", "the driver record of the police cars");
    c.NoNulls("driverSprites", a.driverSprites, "portrait");
}

void CheckSceneList(const ZBGameplay::SimpleSceneListData& list, engine::RecordCheck& c) {
    // The loop below would pass an empty list without a word, so that case has its own failure.
    if (list.levels.empty()) {
        c.Fail("levels", "must not be empty: the game needs at least one road scene");
    }
    for (size_t i = 0; i < list.levels.size(); ++i) {
        // The index goes into the field name to point at the faulty entry: the third scene is
        // reported as levels[2].m_name.
        c.Require(list.levels[i].Exists(), "levels[" + std::to_string(i) + "].m_name", "the scene's name");
    }
}

} // namespace

void RegisterContentChecks() {
    Install<DriverScriptable>("DriverScriptable", CheckDriver);
    Install<RoundScriptable>("RoundScriptable", CheckRound);
    Install<LevelScriptable>("LevelScriptable", CheckLevel);
    Install<ProgressSettingsScriptable>("ProgressSettingsScriptable", CheckProgress);
    Install<GameplayConfig>("GameplayConfig", CheckGameplay);
    Install<AssetsConfig>("AssetsConfig", CheckAssets);
    // The registry name carries the namespace here, unlike the others; the lookup uses this exact
    // string.
    Install<ZBGameplay::SimpleSceneListData>("ZBGameplay::SimpleSceneListData", CheckSceneList);
}
