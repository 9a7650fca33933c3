#pragma once
// A world started from the build's real boot scene (bootstrap, save store, audio on the null device,
// haptics, the core canvas) with the animation and UI passes installed, as the runner starts it. Pop-ups
// come from the real templates. Restart() quits, keeps the stored preferences and boots again.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace coreui_test {

class CoreUIBoot : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void Boot();
    void Restart();
    void Frames(int count);
    // A tap at the centre of the object at `path`, through the input script's CLICK, then one frame.
    bool Click(const std::string& path);
    // The platform back action, then one frame.
    void Back();

    engine::GameObject* Find(const std::string& path) { return m_world->FindByPath(path); }
    const std::deque<engine::AudioPlayRecord>& Sounds() const;
    int CountSounds(const std::string& clip, engine::AudioEventKind kind = engine::AudioEventKind::Play) const;
    // The stored entry of a save bucket, decoded; nullopt when absent.
    static std::optional<nlohmann::json> StoredBucket(const std::string& bucketKey);

    engine::World& world() { return *m_world; }

    std::filesystem::path m_dir;
    std::filesystem::path m_previousRoot;
    std::unique_ptr<engine::World> m_world;
};

} // namespace coreui_test
