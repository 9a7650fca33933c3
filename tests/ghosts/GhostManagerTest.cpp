/*
 * Checks how GhostManager records, names, counts, shuffles and loads ghosts, from disk and over
 * HTTP. Tests move level time by hand, pass poses through StartRecording, Record and
 * FinishRecording, then look at the frames in memory or at the file in the data folder. Loads hand
 * their result to a callback: for a disk file it runs before LoadGhostData returns, for a URL it
 * may come frames later. The shipped location and the web fetcher are static, so tests that change
 * them restore them at their end.
 */
#include <gtest/gtest.h>

#include <memory>

#include <httplib.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "tests/common/LogCapture.h"
#include "tests/common/LoopbackServer.h"
#include "tests/ghosts/GhostsFixture.h"

using ZBGameplay::GhostData;
using ZBGameplay::GhostFile;
using ZBGameplay::GhostManager;

namespace {

class GhostsManager : public ghosts_test::GhostsTest {
protected:
    GhostManager& Manager() { return *GhostManager::Instance(); }
    // Suits disk loads, whose callback has already filled the local when LoadGhostData returns. A
    // URL load could call back after this function has ended, when the captured reference no
    // longer exists, so the URL tests call LoadGhostData themselves and run frames.
    std::shared_ptr<GhostData> LoadNow(const std::string& name) {
        std::shared_ptr<GhostData> got;
        Manager().LoadGhostData(name, [&](GhostManager::GhostDataPtr d) { got = d; });
        return got;
    }
};

TEST_F(GhostsManager, SamplesFallOnTheFrameGridWhateverTheCallRate) {
    // Called every 0.05 s (slower than 30 fps) and every 0.01 s (faster): one frame per 1/30 s.
    for (double step : {0.05, 0.01}) {
        SCOPED_TRACE(step);
        // Starting at 2.0 instead of 0 shows that the grid is counted from the start of the
        // recording.
        SetLevelTime(2.0);
        Manager().StartRecording({0, 0, 0}, glm::quat(1, 0, 0, 0), 30.0f);
        // The object moves at 3 units/s along x, so frame k must sit at x = 3k/30.
        for (double t = 2.0 + step; t <= 3.0 + 1e-9; t += step) {
            // The 1e-9 in the loop bound keeps summed rounding errors from dropping the last call,
            // at 3.0.
            SetLevelTime(t);
            // Frames must be interpolated, not copied from the latest call. With step 0.05, frame
            // 1 is due at 1/30 s, between x = 0 and x = 0.15, and must hold 0.1; storing the pose
            // of the call would give 0.15.
            Manager().Record({static_cast<float>(3.0 * (t - 2.0)), 0, 0}, glm::quat(1, 0, 0, 0));
        }
        const auto& frames = Manager().recordedFrames();
        ASSERT_EQ(frames.size(), 31u); // frame 0 at the start, then 1/30 s apart up to 1 s
        for (size_t k = 0; k < frames.size(); ++k) {
            EXPECT_NEAR(frames[k].position.x, 3.0f * static_cast<float>(k) / 30.0f, 1e-3f) << k;
        }
    }
}

TEST_F(GhostsManager, QueuedEventsGoOnlyIntoTheFirstFrameWritten) {
    SetLevelTime(0.0);
    Manager().StartRecording({0, 0, 0}, glm::quat(1, 0, 0, 0), 10.0f);
    // Event e sets bit e of a pending mask, so events 0 and 2 give 1 + 4 = 5.
    Manager().RecordEvent(0);
    Manager().RecordEvent(2);
    {
        // The capture lives just for this block and counts the two refused events. The 5 found in
        // frame 1 further down also shows that they left no bit behind.
        testing_common::LogCapture log;
        Manager().RecordEvent(24); // beyond what the float mask keeps
        Manager().RecordEvent(-1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    }
    SetLevelTime(0.35); // three frames due: 0.1, 0.2, 0.3
    Manager().Record({1, 0, 0}, glm::quat(1, 0, 0, 0));
    const auto& frames = Manager().recordedFrames();
    ASSERT_EQ(frames.size(), 4u);
    // StartRecording wrote frame 0 before the events were queued, so it stays 0. Frame 1 takes the
    // mask and clears it, which leaves 0 for the other two frames written by the same Record call.
    EXPECT_EQ(frames[0].frameEvent, 0);
    EXPECT_EQ(frames[1].frameEvent, 5);
    EXPECT_EQ(frames[2].frameEvent, 0);
    EXPECT_EQ(frames[3].frameEvent, 0);
    // Rotation is blended too, and stays unit length.
    SetLevelTime(0.45);
    Manager().Record({1, 0, 0}, engine::Euler(0, 90, 0));
    // The frame at 0.4 s lies midway between the identity at 0.35 s and a 90 degree turn at 0.45
    // s. A plain component blend there has length cos(22.5°), about 0.92, so the blend has to be
    // normalised.
    EXPECT_NEAR(glm::length(frames.back().rotation), 1.0f, 1e-5f);
}

TEST_F(GhostsManager, FinishStopsRecordingAndWritesTheFileIntoTheDataFolder) {
    SetLevelTime(1.0);
    Manager().StartRecording({0, 0, 0}, glm::quat(1, 0, 0, 0), 30.0f);
    SetLevelTime(1.5);
    Manager().Record({5, 0, 0}, glm::quat(1, 0, 0, 0));
    // Saved by value because the second StartRecording below begins a new list, while the first
    // file is still to be compared with this count.
    const size_t frames = Manager().recordedFrames().size();
    ASSERT_TRUE(Manager().FinishRecording(3));
    EXPECT_FALSE(Manager().isRecording());
    // Measured from StartRecording, not from the level load: 1.5 - 1.0 = 0.5.
    EXPECT_FLOAT_EQ(Manager().finishingTime(), 0.5f);
    SetLevelTime(9.0);
    Manager().Record({9, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(Manager().recordedFrames().size(), frames); // no growth after the finish
    ASSERT_TRUE(std::filesystem::exists(Written("Track_l3_g0")));
    EXPECT_FALSE(std::filesystem::exists(Shipped("Track_l3_g0")));
    // A 20 byte header plus 32 bytes per frame. Half a second at 30 fps makes 16 frames, both ends
    // included, so 20 + 512 = 532 bytes.
    EXPECT_EQ(std::filesystem::file_size(Written("Track_l3_g0")), 20u + 32u * frames);
    // The next recording of the level takes the next number, and reads back the same frames.
    Manager().StartRecording({0, 0, 0}, glm::quat(1, 0, 0, 0), -1.0f); // keeps 30 fps
    ASSERT_TRUE(Manager().FinishRecording(3));
    EXPECT_TRUE(std::filesystem::exists(Written("Track_l3_g1")));
    const auto back = LoadNow("Track_l3_g0");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_fileName, "Track_l3_g0");
    EXPECT_EQ(back->m_frameRate, 30.0f);
    EXPECT_EQ(back->m_frames.size(), frames);
    // 0.5 s is exactly 15 grid steps, so the last frame carries the recorded pose x = 5 itself.
    EXPECT_NEAR(back->m_frames.back().position.x, 5.0f, 1e-4f);
}

TEST_F(GhostsManager, CountsStopAtTheFirstGapAcrossShippedAndRecordedGhosts) {
    const std::vector<uint8_t> bytes = GhostFile::Encode(Line(2, 30.0f));
    WriteBytes(Shipped("Track_l4_g0"), bytes);
    WriteBytes(Written("Track_l4_g1"), bytes);
    WriteBytes(Shipped("Track_l4_g3"), bytes);
    EXPECT_EQ(GhostManager::GhostFileName(3, 0), "Track_l3_g0");
    EXPECT_EQ(GhostManager::GhostFileName(12, 105), "Track_l12_g105");
    // Counting climbs from g0 through both folders and ends at the missing g2. The g3 file is
    // therefore not counted, and the next recording fills the gap.
    EXPECT_EQ(Manager().FileCount(4), 2);
    EXPECT_EQ(Manager().NextFileName(4), "Track_l4_g2");
    EXPECT_EQ(Manager().FileCount(5), 0);
    // The existence check looks up a single name, so it finds g3 beyond the gap.
    EXPECT_TRUE(GhostManager::GhostFileExists(4, 3));
    WriteBytes(Shipped("Sub/Track_l4_g7"), bytes);
    EXPECT_TRUE(GhostManager::GhostFileExists(4, 7, "Sub"));
    // The search does not descend into subfolders: without the folder argument g7 is not found.
    EXPECT_FALSE(GhostManager::GhostFileExists(4, 7));
    // A recording of the same name as a shipped ghost is the one that is read.
    WriteBytes(Written("Track_l4_g0"), GhostFile::Encode(Line(3, 10.0f)));
    // The shipped file has 2 frames and the recording 3, so the count tells which of them was
    // read.
    EXPECT_EQ(LoadNow("Track_l4_g0")->m_frames.size(), 3u);
}

TEST_F(GhostsManager, TheShuffledListRepeatsItsOrderAndAnEmptyOneLoadsNothing) {
    for (int g = 0; g < 5; ++g) {
        WriteBytes(Shipped("Track_l1_g" + std::to_string(g)), GhostFile::Encode(Line(2 + g, 30.0f)));
    }
    engine::Random::InitState(7);
    Manager().BuildRandomisedListOfFilenamesForLevel(1);
    // A copy, since the later rebuilds replace the manager's list and the final comparison needs
    // this order.
    const std::vector<std::string> order = Manager().randomisedFileNames();
    ASSERT_EQ(order.size(), 5u);
    std::vector<std::string> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted,
              (std::vector<std::string>{"Track_l1_g0", "Track_l1_g1", "Track_l1_g2", "Track_l1_g3", "Track_l1_g4"}));
    std::vector<std::string> handed;
    for (int i = 0; i < 10; ++i) {
        Manager().LoadRandomGhostData([&](GhostManager::GhostDataPtr d) { handed.push_back(d->m_fileName); });
    }
    ASSERT_EQ(handed.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // Ten draws from five names: draw 5 hands out order[0] again, so the list wraps without a
        // new shuffle.
        EXPECT_EQ(handed[i], order[i % 5]);
    }
    // The same seed gives the same order again, whatever was drawn in between.
    engine::Random::InitState(8);
    Manager().BuildRandomisedListOfFilenamesForLevel(1);
    engine::Random::InitState(7);
    Manager().BuildRandomisedListOfFilenamesForLevel(1);
    EXPECT_EQ(Manager().randomisedFileNames(), order);

    testing_common::LogCapture log;
    // Level 9 has no files, so the old list must be emptied, not kept. The draw after it still
    // calls back, with a ghost that has no frames, and a single error is logged for both calls.
    Manager().BuildRandomisedListOfFilenamesForLevel(9);
    EXPECT_TRUE(Manager().randomisedFileNames().empty());
    std::shared_ptr<GhostData> got;
    Manager().LoadRandomGhostData([&](GhostManager::GhostDataPtr d) { got = d; });
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->m_frames.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(GhostsManager, FailedLoadsStillCallBackWithTheErrorText) {
    testing_common::LogCapture log;
    const auto missing = LoadNow("Track_l1_g0");
    ASSERT_NE(missing, nullptr); // called back before LoadGhostData returned
    EXPECT_EQ(missing->m_fileName, "Track_l1_g0");
    EXPECT_TRUE(missing->m_frames.empty());
    EXPECT_TRUE(log.HasContaining("\n Cannot open file.", engine::LogLevel::Error));

    std::vector<uint8_t> header = GhostFile::Encode(Line(4, 30.0f));
    // 12 bytes end inside the 20 byte header: the file opens, but reading it fails, which gives a
    // different error text from a missing file.
    header.resize(12);
    WriteBytes(Shipped("Track_l1_g1"), header);
    const auto truncated = LoadNow("Track_l1_g1");
    ASSERT_NE(truncated, nullptr);
    EXPECT_TRUE(truncated->m_frames.empty());
    EXPECT_TRUE(log.HasContaining("\n Cannot read from file.", engine::LogLevel::Error));

    // A count that asks for far more frames than the file has reads only those present.
    std::vector<uint8_t> greedy = GhostFile::Encode(Line(3, 30.0f));
    const int32_t huge = 0x7FFFFFFF;
    // The frame count is the last field of the header, at byte 16. Trusting this value would mean
    // about 64 GiB of frames at 32 bytes each, so the reader has to go by the bytes really
    // present.
    std::memcpy(greedy.data() + 16, &huge, 4);
    WriteBytes(Shipped("Track_l1_g2"), greedy);
    EXPECT_EQ(LoadNow("Track_l1_g2")->m_frames.size(), 3u);
}

TEST_F(GhostsManager, AStreamingFolderReachedByUrlGoesThroughTheWebFetcher) {
    // The fetcher is replaced below before the first load, so no server has to listen here.
    GhostManager::SetShippedLocation("http://127.0.0.1:1/streaming/GhostData");
    EXPECT_EQ(GhostManager::PathFor("Track_l2_g0"), "http://127.0.0.1:1/streaming/GhostData/Track_l2_g0");
    EXPECT_EQ(Manager().FileCount(2), 0); // nothing on disk can be counted behind a URL
    {
        // Without an HTTP client: a clear error, and the callback still comes.
        GhostManager::SetWebFetcher({});
        testing_common::LogCapture log;
        std::shared_ptr<GhostData> got;
        Manager().LoadGhostData("Track_l2_g0", [&](GhostManager::GhostDataPtr d) { got = d; });
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(log.HasContaining("no HTTP client", engine::LogLevel::Error));
    }
    std::string asked;
    std::function<void(GhostManager::WebResponse)> reply;
    // The stub keeps the reply function instead of calling it, so the test decides in which frame
    // the answer arrives. It writes to locals by reference and must be uninstalled before they go
    // out of scope.
    GhostManager::SetWebFetcher([&](const std::string& url, std::function<void(GhostManager::WebResponse)> done) {
        asked = url;
        reply = std::move(done);
    });
    std::shared_ptr<GhostData> got;
    Manager().LoadGhostData("Track_l2_g0", [&](GhostManager::GhostDataPtr d) { got = d; });
    EXPECT_EQ(asked, "http://127.0.0.1:1/streaming/GhostData/Track_l2_g0");
    Frames(2);
    EXPECT_EQ(got, nullptr); // still waiting for the answer
    reply(GhostManager::WebResponse{true, GhostFile::Encode(Line(6, 30.0f)), {}});
    Frames(1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->m_frames.size(), 6u);
    GhostManager::UseDefaultWebFetcher();
    GhostManager::SetShippedLocation({});
}

TEST_F(GhostsManager, ShippedGhostsServedOverHttpArriveThroughTheEngineClient) {
    testing_common::LoopbackServer server;
    const std::vector<uint8_t> bytes = GhostFile::Encode(Line(9, 30.0f));
    server.http().Get("/ghosts/Track_l5_g0", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
    });
    ASSERT_TRUE(server.Start());
    // The port is read after Start, so the location can be set only now.
    GhostManager::SetShippedLocation("http://127.0.0.1:" + std::to_string(server.port()) + "/ghosts");
    std::shared_ptr<GhostData> ghost;
    std::shared_ptr<GhostData> missing;
    testing_common::LogCapture log;
    Manager().LoadGhostData("Track_l5_g0", [&](GhostManager::GhostDataPtr d) { ghost = d; });
    Manager().LoadGhostData("Track_l5_g1", [&](GhostManager::GhostDataPtr d) { missing = d; });
    // Frames until both answers are in; the guard only turns a hang into a failure.
    for (int i = 0; i < 20000 && (ghost == nullptr || missing == nullptr); ++i) {
        // Each round advances the world by a frame, and the sleep gives the transfer real time.
        // 20000 rounds of at least 1 ms allow 20 s or more.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Reset before the assertions, because a failing ASSERT leaves the test at once and would pass
    // the URL on to later tests.
    GhostManager::SetShippedLocation({});
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->m_frames.size(), 9u);
    EXPECT_EQ(ghost->m_fileName, "Track_l5_g0");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->m_frames.empty());
    // Only g0 has a route, so g1 is answered with 404. That is handled like an unreadable file: an
    // error in the log and a callback without frames.
    EXPECT_TRUE(log.HasContaining("HTTP status 404\n Cannot open file.", engine::LogLevel::Error));
}

} // namespace
