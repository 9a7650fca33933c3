#pragma once
// A world started the way the runner starts it: stored preferences opened on a temp file, the scene
// built from a temp content folder, quit sent on the way out. Restart() closes and reopens the same
// file, so each test can look at what a real second run reads. The use-statistics clock is fake and
// starts at START_TIME_MS.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/World.h"

namespace testing_services {

// Appends "<label>" plus what existed when it woke to a shared journal.
class ServiceProbe : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("label", &ServiceProbe::label); }
    static std::vector<std::string>& Journal();
    void Awake() override;
    std::string label = "probe";
};

class BootFixture : public ::testing::Test {
protected:
    static constexpr int64_t START_TIME_MS = 1700000000000;

    void SetUp() override;
    void TearDown() override;

    // A boot scene: `gameObjectsJson` (objects, comma-separated, may be empty) placed before the
    // bootstrap, whose execution list holds `executionIds` (local ids of those objects).
    static std::string BootScene(const std::string& gameObjectsJson, const std::vector<int>& executionIds);
    void WriteScene(const std::string& name, const std::string& json);
    // Creates a world and builds `scene` in it now, as the runner does.
    void StartWorld(const std::string& scene);
    // Quit notification, world gone, preferences closed and reopened, new world on `scene`.
    void Restart(const std::string& scene);
    void Frames(int count);
    void AdvanceClock(int64_t ms) { s_now += ms; }

    // The stored-preferences entry of a bucket, decoded (Base64 → gzip → JSON) without the save store's
    // own codec; nullopt when absent or not in the compressed form.
    static std::optional<nlohmann::json> StoredBucket(const std::string& bucketKey);

    engine::World& world() { return *m_world; }

    std::filesystem::path m_dir;
    std::unique_ptr<engine::World> m_world;
    static inline int64_t s_now = START_TIME_MS;
};

} // namespace testing_services
