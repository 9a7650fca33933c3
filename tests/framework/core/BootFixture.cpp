/*
 * Builds a throwaway boot environment for each test: a temp folder with scene files and a
 * preferences database, plus a clock the test moves by hand. A test writes a scene, starts a world
 * on it, steps frames and may restart on the same database to see what a second run reads. The
 * probe journal and the clock value are static and outlive a test, so SetUp resets both before
 * anything boots.
 */
#include "tests/framework/core/BootFixture.h"

#include <fstream>

#include <unistd.h>

#include <fmt/format.h>

#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/CoreRegistration.h"
#include "framework/core/SaveData/Compression.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/Umbrella.h"
#include "framework/gameplay/GameplayRegistration.h"

namespace fs = std::filesystem;

namespace testing_services {

// The function-local static is created on first use and shared by all probes, so entries from
// different objects keep their wake order.
std::vector<std::string>& ServiceProbe::Journal() {
    static std::vector<std::string> s_journal;
    return s_journal;
}

// The hub may have no core yet when a probe wakes, so null is checked first and recorded as false
// instead of crashing the test.
void ServiceProbe::Awake() {
    const ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core();
    const bool store = core != nullptr && core->GetSaveDataManager() != nullptr;
    const bool stats = core != nullptr && core->GetUseStats() != nullptr;
    Journal().push_back(fmt::format("{}:store={}:stats={}", label, store, stats));
}

void BootFixture::SetUp() {
    ZBCore::RegisterCoreTypes();
    ZBGameplay::RegisterGameplayTypes();
    engine::RegisterComponent<ServiceProbe>("Test::ServiceProbe");
    ServiceProbe::Journal().clear();
    // Process id and test name together keep test processes that run side by side out of each
    // other's folder.
    m_dir = fs::temp_directory_path() / fmt::format("patrolday-boot-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "content" / "scenes");
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(m_dir / "content");
    ASSERT_TRUE(engine::Prefs::Open(m_dir / "prefs.sqlite3"));
    s_now = START_TIME_MS;
    // The clock reads the static on each call, so AdvanceClock takes effect at once without being
    // installed again.
    ZBCore::Stats::UseStatsManager::SetClock([] { return s_now; });
}

void BootFixture::TearDown() {
    // A test may already have destroyed its world, and then no second quit is sent.
    if (m_world) {
        m_world->SendApplicationQuit();
        m_world.reset();
    }
    ZBCore::Umbrella::Shutdown();
    ZBCore::Stats::UseStatsManager::SetClock({});
    // The database lies inside the temp folder, so it is closed before the folder is removed.
    engine::Prefs::Close();
    engine::Resources::Clear();
    fs::remove_all(m_dir);
}

std::string BootFixture::BootScene(const std::string& gameObjectsJson, const std::vector<int>& executionIds) {
    std::string refs;
    for (int id : executionIds) {
        // Ids {2, 1} become {"ref": 2}, {"ref": 1}, in the given order. Id 9002 is taken by the
        // save interface, so test objects must not use it.
        refs += fmt::format("{}{{\"ref\": {}}}", refs.empty() ? "" : ", ", id);
    }
    return fmt::format(R"({{"objects": [{}{}
        {{"name": "Bootstrap", "components": [{{"type": "ZBCore::Bootstrap", "fields": {{
            "m_saveDataInterface": {{"ref": 9002}}, "m_sceneExecutionOrder": [{}]}}}}],
          "children": [{{"name": "SaveDataInterface", "components": [
            {{"type": "ProjectSaveDataInterface", "id": 9002}}]}}]}}]}})",
                       gameObjectsJson, gameObjectsJson.empty() ? "" : ",", refs);
}

void BootFixture::WriteScene(const std::string& name, const std::string& json) {
    std::ofstream(m_dir / "content" / "scenes" / (name + ".json")) << json;
}

void BootFixture::StartWorld(const std::string& scene) {
    m_world = std::make_unique<engine::World>();
    engine::Resources::InstallSceneSource(*m_world);
    std::string error;
    // A failed assertion here returns from this helper alone; the calling test carries on with a
    // world that has no scene.
    ASSERT_NE(m_world->LoadSceneNow(scene, error), nullptr) << error;
}

void BootFixture::Restart(const std::string& scene) {
    m_world->SendApplicationQuit();
    m_world.reset();
    // Closing and reopening makes the next run read what reached the file, not what was still held
    // in memory.
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(m_dir / "prefs.sqlite3"));
    StartWorld(scene);
}

void BootFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_world->Step(1.0f / 60.0f);
    }
}

std::optional<nlohmann::json> BootFixture::StoredBucket(const std::string& bucketKey) {
    const std::string text = engine::Prefs::GetString(bucketKey, "");
    if (text.empty()) {
        return std::nullopt;
    }
    // Exceptions are turned off, so malformed text gives a discarded value, which the object check
    // below turns into nullopt.
    const nlohmann::json wrapper = nlohmann::json::parse(text, nullptr, false);
    if (!wrapper.is_object() || wrapper.value("compressed", false) != true || !wrapper.contains("data")) {
        return std::nullopt;
    }
    const std::optional<std::string> payload =
        ZBCore::SaveData::Compression::DecompressStringGZip(wrapper["data"].get<std::string>());
    if (!payload) {
        return std::nullopt;
    }
    nlohmann::json data = nlohmann::json::parse(*payload, nullptr, false);
    if (data.is_discarded()) {
        return std::nullopt;
    }
    return data;
}

} // namespace testing_services
