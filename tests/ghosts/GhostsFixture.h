/*
 * Gives each ghost test its own root folder and the helpers to fill it. SetUp points the engine's
 * paths at that root, tests write recordings made by Line through WriteBytes to the Shipped or
 * Written path, and TearDown clears the paths and deletes the root. Call SetLevelTime before each
 * recorder call that depends on the time, as it sets the clock directly.
 */
#pragma once
// A headless world whose data and streaming folders are fresh temporary folders, with a clock the test
// sets by hand (level time is what the recorder samples on).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/time/Time.h"
#include "ghosts/GhostFile.h"
#include "ghosts/GhostManager.h"
#include "tests/common/TestWorld.h"

namespace ghosts_test {

class GhostsTest : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        static int s_counter = 0;
        // The process id separates test runs in parallel, the counter separates tests within one
        // run. A folder left over under a reused id is deleted first.
        m_root = std::filesystem::temp_directory_path() /
                 ("patrolday_ghosts_" + std::to_string(::getpid()) + "_" + std::to_string(s_counter++));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "data");
        std::filesystem::create_directories(m_root / "streaming" / "GhostData");
        engine::Paths::SetDataFolder(m_root / "data");
        engine::Paths::SetStreamingAssetsFolder(m_root / "streaming");
    }
    void TearDown() override {
        // The world is torn down first, while the paths still lead to existing folders.
        TestWorld::TearDown();
        engine::Paths::SetDataFolder({});
        engine::Paths::SetStreamingAssetsFolder({});
        std::filesystem::remove_all(m_root);
    }
    static void SetLevelTime(double seconds) {
        // With a load time of 0, level time equals the seconds passed in.
        engine::Time::Mutable().levelLoadTime = 0.0;
        engine::Time::Mutable().time = seconds;
    }
    std::filesystem::path Shipped(const std::string& name) const { return m_root / "streaming" / "GhostData" / name; }
    std::filesystem::path Written(const std::string& name) const { return m_root / "data" / "GhostData" / name; }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        // Needed for recordings and subfolders: SetUp creates no GhostData folder under data.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A straight ghost along +x: frame k at (k, 0, 0), masks as given (0 when missing).
    static ZBGameplay::GhostData Line(int frames, float rate, std::vector<int32_t> masks = {}) {
        ZBGameplay::GhostData d;
        d.m_frameRate = rate;
        // n frames span n - 1 intervals: 2 frames at 8 fps last 1/8 s.
        d.m_recordingTime = static_cast<float>(frames - 1) / rate;
        for (int k = 0; k < frames; ++k) {
            ZBGameplay::GhostFrame f;
            f.position = {static_cast<float>(k), 0.0f, 0.0f};
            f.frameEvent = static_cast<size_t>(k) < masks.size() ? masks[static_cast<size_t>(k)] : 0;
            d.m_frames.push_back(f);
        }
        return d;
    }

    std::filesystem::path m_root;
};

} // namespace ghosts_test
