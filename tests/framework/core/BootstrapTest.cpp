/*
 * Boots small scenes and checks the order the bootstrap guarantees: services first, then the
 * listed objects in list order, and on pause the statistics before the save. Inactive objects with
 * a probe write down what existed when they woke, so the journal shows both order and timing. The
 * hub, the stored preferences and the fake clock complete the picture, with a restart used to see
 * what a second run reads.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/Umbrella.h"
#include "framework/gameplay/SimpleBank.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/core/BootFixture.h"

using testing_services::BootFixture;
using testing_services::ServiceProbe;
using ZBCore::Bootstrap;

namespace {

// The probes start inactive, so Awake waits until the bootstrap switches them on. An active probe
// would wake with the scene and prove nothing about the execution list.
constexpr const char* PROBES = R"(
    {"name": "First", "id": 1, "active": false, "components": [{"type": "Test::ServiceProbe", "fields": {"label": "first"}}]},
    {"name": "Second", "id": 2, "active": false, "components": [{"type": "Test::ServiceProbe", "fields": {"label": "second"}}]},
    {"name": "Unlisted", "id": 3, "active": false, "components": [{"type": "Test::ServiceProbe", "fields": {"label": "unlisted"}}]})";

// The bank is inactive for the same reason: it needs the save store, which exists once the
// bootstrap has run. Tests list it by id 10.
constexpr const char* GAME = R"(
    {"name": "Game", "id": 10, "active": false, "components": [{"type": "ZBGameplay::SimpleBank"}]})";

} // namespace

class CoreBootstrap : public BootFixture {};

TEST_F(CoreBootstrap, ServicesExistBeforeTheExecutionListWakesInArrayOrder) {
    testing_common::LogCapture log;
    // The list {2, 1} is the reverse of the file order, so waking in file order would fail the
    // check.
    WriteScene("Boot", BootScene(PROBES, {2, 1}));
    StartWorld("Boot");

    // Array order, not file order, and every probe saw the save store and the use statistics.
    EXPECT_EQ(ServiceProbe::Journal(),
              (std::vector<std::string>{"second:store=true:stats=true", "first:store=true:stats=true"}));
    // Being in the scene is not enough: an object missing from the list is left switched off.
    EXPECT_FALSE(world().FindByPath("Unlisted")->activeSelf());

    Bootstrap* bootstrap = Bootstrap::Instance();
    ASSERT_NE(bootstrap, nullptr);
    // The bootstrap owns the services, so it has to outlive scene loads, and the hub must point at
    // those same instances.
    EXPECT_EQ(bootstrap->gameObject().scene(), &world().persistentScene());
    const ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->GetSaveDataManager(), bootstrap->saveDataManager());
    EXPECT_EQ(core->GetUseStats(), bootstrap->useStatsManager());
    // The project's buckets came from the authored interface.
    EXPECT_NE(bootstrap->saveDataManager()->GetBucketForKey("simple_bank_money"), nullptr);

    Frames(3);
    // A desktop build has no storage permission to ask for: nothing is stored for it.
    EXPECT_FALSE(engine::Prefs::HasKey(Bootstrap::PERMISSIONS_ASKED_KEY));
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(CoreBootstrap, ExecutionObjectPlacedAfterTheBootstrapIsReported) {
    testing_common::LogCapture log;
    // The scene is written out by hand because BootScene puts the test objects before the
    // bootstrap, and this case needs one after it.
    WriteScene("Boot", R"({"objects": [
        {"name": "Bootstrap", "components": [{"type": "ZBCore::Bootstrap", "fields": {
            "m_saveDataInterface": {"ref": 9002}, "m_sceneExecutionOrder": [{"ref": 1}]}}],
         "children": [{"name": "SaveDataInterface", "components": [{"type": "ProjectSaveDataInterface", "id": 9002}]}]},
        {"name": "Late", "id": 1, "active": false, "components": [{"type": "Test::ServiceProbe", "fields": {"label": "late"}}]}]})");
    StartWorld("Boot");
    EXPECT_TRUE(log.HasContaining("'Late' is placed after the bootstrap", engine::LogLevel::Warning));
    // It still wakes, when placed, after the services.
    EXPECT_EQ(ServiceProbe::Journal(), (std::vector<std::string>{"late:store=true:stats=true"}));
}

TEST_F(CoreBootstrap, SecondBootstrapRemovesItsOwnObjectAndLeavesTheFirst) {
    WriteScene("Boot", BootScene(PROBES, {1}));
    WriteScene("Later", BootScene(R"({"name": "LateProbe", "id": 1, "active": false, "components": [
        {"type": "Test::ServiceProbe", "fields": {"label": "late"}}]})",
                                  {1}));
    StartWorld("Boot");
    Bootstrap* first = Bootstrap::Instance();
    ZBCore::SaveData::SaveDataManager* store = first->saveDataManager();

    world().LoadSceneAsync("Later");
    // The load is asynchronous, so frames are stepped until the second bootstrap has woken and
    // removed itself.
    Frames(2);

    EXPECT_EQ(Bootstrap::Instance(), first);
    // The store pointer must be unchanged. A replaced store would leave objects from the first
    // scene holding a dead one and lose values not yet saved.
    EXPECT_EQ(first->saveDataManager(), store);
    EXPECT_EQ(ZBCore::Umbrella::Instance().Core()->GetSaveDataManager(), store);
    EXPECT_EQ(world().FindObjectsOfType<Bootstrap>(true).size(), 1u);
    // The second one never ran its start-up: its execution list stayed off.
    EXPECT_EQ(ServiceProbe::Journal(), (std::vector<std::string>{"first:store=true:stats=true"}));
    EXPECT_FALSE(world().FindByPath("LateProbe")->activeSelf());
}

TEST_F(CoreBootstrap, PauseSavesAfterUseStatisticsAndResumeWritesNothing) {
    WriteScene("Boot", BootScene(GAME, {10}));
    StartWorld("Boot");
    Frames(1);
    ZBGameplay::SimpleBank::Instance()->AddMoney(40, "none");
    // Nothing has been written before the pause, so whatever is found afterwards comes from the
    // pause itself.
    EXPECT_FALSE(StoredBucket("BUCKET_USE_STATS").has_value());

    AdvanceClock(30000);
    world().SendApplicationPause(true);

    // The stored use statistics already hold this pause: the store wrote after the statistics paused.
    const auto stats = StoredBucket("BUCKET_USE_STATS");
    ASSERT_TRUE(stats.has_value());
    // Saving before the statistics closed the session would store the values from before the
    // pause. The finish time must be the start plus 30000 ms, and the session time 30000.
    EXPECT_EQ(stats->value("stats_session_finished_time_stamp", ""), std::to_string(START_TIME_MS + 30000));
    EXPECT_EQ(stats->value("accumulative_session_time", ""), "30000");
    const auto gameplay = StoredBucket("BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(gameplay.has_value());
    EXPECT_EQ(gameplay->value("simple_bank_money", ""), "40");
    // Values set but not yet flushed would be lost if the system ended the paused program, so the
    // pause has to flush as well.
    EXPECT_FALSE(engine::Prefs::HasPendingChanges());

    const std::string before = engine::Prefs::GetString("BUCKET_USE_STATS");
    AdvanceClock(5000);
    // The clock moves on 5 s first, so a write on resume would be likely to change the stored text
    // and show up in the comparison.
    world().SendApplicationPause(false);
    EXPECT_FALSE(engine::Prefs::HasPendingChanges());
    EXPECT_EQ(engine::Prefs::GetString("BUCKET_USE_STATS"), before);
    // The resume is counted in memory and waits for the next save.
    EXPECT_EQ(Bootstrap::Instance()->useStatsManager()->GetNumberOfSessions(), 1);
}

TEST_F(CoreBootstrap, QuitSavesAndTheNextRunReadsIt) {
    WriteScene("Boot", BootScene(GAME, {10}));
    StartWorld("Boot");
    ZBGameplay::SimpleBank::Instance()->AddMoney(75, "none");
    // No explicit save is made: the quit notification inside the restart is what carries the 75
    // over to the new world.
    Restart("Boot");
    EXPECT_EQ(ZBGameplay::SimpleBank::Instance()->Money(), 75);
}

TEST_F(CoreBootstrap, DestroyingTheBootstrapDropsTheHub) {
    WriteScene("Boot", BootScene("", {}));
    StartWorld("Boot");
    ASSERT_NE(ZBCore::Umbrella::Instance().Core(), nullptr);
    // The quit and the teardown are done by hand here so that the hub can be checked before the
    // fixture shuts it down itself, which would hide a leftover pointer.
    m_world->SendApplicationQuit();
    m_world.reset();
    // The hub must not keep pointers to the services that went with the bootstrap.
    EXPECT_EQ(ZBCore::Umbrella::Instance().Core(), nullptr);
}
