// Runs the real executable with the debug menu: a tester opens it with F1, pages to the debugger
// settings and switches AUDIO off, saves the log from the Logger page, and starts the game again (the
// switch holds and the log has no AUDIO message). Windowed under Xvfb, the tour and the staged capture
// scene are checked from their screenshots (docs/screens/debugmenu holds the set).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

namespace fs = std::filesystem;

namespace {

using testing_common::Colour;
using testing_common::LoadPng;
using testing_common::Picture;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::ReadSaveBucket;
using testing_common::RunCommand;

const fs::path DATA = fs::path(PATROLDAY_TEST_SOURCE_DIR) / "tests" / "app" / "data";

// Log file lines ("frame LEVEL message") whose message contains `part`, with their frames.
std::vector<std::pair<long, std::string>> LinesWith(const std::string& log, const std::string& part) {
    std::vector<std::pair<long, std::string>> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) {
            out.emplace_back(std::atol(line.c_str()), line);
        }
    }
    return out;
}

class AppDebugMenu : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-debugmenu-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    int Run(const std::string& extra, const std::string& logName, std::string& output) {
        return RunCommand(Quote(PATROLDAY_EXECUTABLE) + " --data-dir " + Quote((m_dir / "data").string()) +
                              " --log-level debug --log-file " + Quote((m_dir / logName).string()) + " " + extra,
                          output);
    }
    static bool Windowed() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }
    static std::string Xvfb() { return testing_common::XVFB_RUN; }

    fs::path m_dir;
};

bool Near(const Colour& c, int r, int g, int b, int tolerance) {
    return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance;
}

} // namespace

TEST_F(AppDebugMenu, HeadlessAudioSwitchedOffHoldsAtTheNextStartAndTheSavedLogHasNoTags) {
    std::string output;
    ASSERT_EQ(Run("--headless --input-script " + Quote((DATA / "debugmenu.txt").string()), "first.txt", output), 0)
        << output;
    const std::string first = ReadFile(m_dir / "first.txt");
    // AUDIO spoke until the switch at frame 80, and not after it.
    const auto audio = LinesWith(first, "AUDIO :: ");
    ASSERT_FALSE(audio.empty()) << first;
    EXPECT_NE(first.find("DEBUG AUDIO :: Initialise("), std::string::npos);
    for (const auto& [frame, line] : audio) {
        EXPECT_LE(frame, 80) << line;
    }
    EXPECT_EQ(first.find(" ERROR "), std::string::npos) << first;
    EXPECT_EQ(first.find(" WARN "), std::string::npos) << first;
    const auto debug = ReadSaveBucket(m_dir / "data" / "prefs.sqlite3", "BUCKET_DEBUG");
    ASSERT_TRUE(debug.has_value());
    const auto saved = nlohmann::json::parse(debug->value("debugger_settings", std::string("{}")));
    ASSERT_EQ(saved["savedList"].size(), 46u);
    EXPECT_EQ(saved["savedList"][8], (nlohmann::json{{"enabled", false}, {"system", "AUDIO"}}));

    // "Save Logs" wrote the run's messages so far, without mark-up, and said where.
    const fs::path logs = m_dir / "data" / "DebugLogs.txt";
    ASSERT_TRUE(fs::exists(logs));
    const std::string saved1 = ReadFile(logs);
    EXPECT_NE(first.find("The logs were saved to '" + logs.string() + "'."), std::string::npos);
    // Lines are kept as the page wrapped them (at its width).
    for (const char* text : {"[00:00] Log STATE: INTRO", "[00:00] Log AUDIO :: Initialise(", "Start screen: Day: 1"}) {
        EXPECT_NE(saved1.find(text), std::string::npos) << text << "\n" << saved1;
    }
    for (const char* tag : {"<color", "</color>", "<b>", "</b>"}) {
        EXPECT_EQ(saved1.find(tag), std::string::npos) << tag;
    }

    // The next start: the switch holds from the boot on, though sound plays on.
    ASSERT_EQ(
        Run("--headless --input-script " + Quote((DATA / "debugmenu-restart.txt").string()), "second.txt", output), 0)
        << output;
    const std::string second = ReadFile(m_dir / "second.txt");
    EXPECT_TRUE(LinesWith(second, "AUDIO :: ").empty()) << second;
    EXPECT_FALSE(LinesWith(second, "Audio (null): ").empty()) << second;
    EXPECT_FALSE(LinesWith(second, "Pop-up opened: ZBUserInterface::PopUpSettings").empty());
    EXPECT_NE(second.find("STATE: INTRO"), std::string::npos);
    const std::string saved2 = ReadFile(logs);
    EXPECT_EQ(saved2.find("AUDIO :: "), std::string::npos);
    EXPECT_EQ(saved2.find("The logs were saved to"), std::string::npos) << "a fresh run: the first save's line is gone";
    EXPECT_EQ(saved2.find("<color"), std::string::npos);
}

TEST_F(AppDebugMenu, WindowedUnderXvfbTheMenuConsoleAndCaptureSceneShowOnScreen) {
    if (!Windowed()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    std::string output;
    const fs::path shots = m_dir / "shots";
    fs::create_directories(shots);
    const std::string tour = " --fixed-dt 0.0166667 --input-script " + Quote((DATA / "debugmenu.txt").string()) +
                             " --screenshot 40:" + Quote((shots / "core.png").string()) +
                             " --screenshot 110:" + Quote((shots / "logger.png").string()) +
                             " --screenshot 145:" + Quote((shots / "graphics.png").string()) +
                             " --screenshot 165:" + Quote((shots / "device.png").string()) +
                             " --screenshot 230:" + Quote((shots / "console.png").string()) +
                             " --screenshot 20:" + Quote((shots / "closed.png").string());
    ASSERT_EQ(
        RunCommand(Xvfb() + Quote(PATROLDAY_EXECUTABLE) + " --data-dir " + Quote((m_dir / "data").string()) + tour,
                   output),
        0)
        << output;
    const auto closed = LoadPng(shots / "closed.png");
    const auto core = LoadPng(shots / "core.png");
    const auto logger = LoadPng(shots / "logger.png");
    const auto graphics = LoadPng(shots / "graphics.png");
    const auto device = LoadPng(shots / "device.png");
    const auto console = LoadPng(shots / "console.png");
    for (const auto* p : {&closed, &core, &logger, &graphics, &device, &console}) {
        ASSERT_TRUE(p->has_value()) << output;
        EXPECT_EQ((*p)->width, 540);
        EXPECT_EQ((*p)->height, 960);
    }
    // The menu's navy header and its light page well over the game (the start screen's card is white,
    // the menu's well is a cooler grey).
    const auto header = core->At(0.25, 0.112); // beside the title
    EXPECT_TRUE(Near(header, 0x14, 0x30, 0x7A, 12)) << header[0] << "," << header[1] << "," << header[2];
    const auto well = core->At(0.5, 0.5);
    EXPECT_TRUE(Near(well, 0xEE, 0xF1, 0xF6, 8)) << well[0] << "," << well[1] << "," << well[2];
    EXPECT_FALSE(Near(closed->At(0.5, 0.5), 0xEE, 0xF1, 0xF6, 8)); // closed: the game, not the menu
    // The Logger page's dark panel with light text in it.
    EXPECT_GT(logger->Share(0.2, 0.7, [](const Colour& c) { return Near(c, 38, 38, 38, 6); }), 0.35);
    EXPECT_GT(logger->Share(0.2, 0.8, [](const Colour& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }), 0.02);
    // Graphics: black caption buttons on the well; Device Info: black text only.
    EXPECT_GT(graphics->Share(0.3, 0.6, [](const Colour& c) { return c[0] < 20 && c[1] < 20 && c[2] < 20; }), 0.12);
    EXPECT_LT(device->Share(0.3, 0.6, [](const Colour& c) { return c[0] < 20 && c[1] < 20 && c[2] < 20; }), 0.05);
    EXPECT_GT(device->Share(0.3, 0.6, [](const Colour& c) { return Near(c, 0xEE, 0xF1, 0xF6, 8); }), 0.6);
    // The console darkens the whole game and shows the newest lines in light grey.
    const auto game = closed->At(0.5, 0.3);
    const auto dimmed = console->At(0.5, 0.3);
    EXPECT_LT(testing_common::Brightness(dimmed), testing_common::Brightness(game) - 120);
    EXPECT_GT(console->Share(0.5, 0.9, [](const Colour& c) { return c[0] > 170 && std::abs(c[0] - c[2]) < 20; }), 0.01);

    // The staged chase: the hint over the still scene, the chase mid-play, the overlay at the end.
    const std::string capture = " --fixed-dt 0.0166667 --scene CaptureShowcase --input-script " +
                                Quote((DATA / "capture.txt").string()) +
                                " --screenshot 10:" + Quote((shots / "hint.png").string()) +
                                " --screenshot 560:" + Quote((shots / "chase.png").string()) +
                                " --screenshot 760:" + Quote((shots / "overlay.png").string()) +
                                " --screenshot 860:" + Quote((shots / "again.png").string());
    ASSERT_EQ(
        RunCommand(Xvfb() + Quote(PATROLDAY_EXECUTABLE) + " --data-dir " + Quote((m_dir / "data").string()) + capture,
                   output),
        0)
        << output;
    const auto hint = LoadPng(shots / "hint.png");
    const auto chase = LoadPng(shots / "chase.png");
    const auto overlay = LoadPng(shots / "overlay.png");
    const auto again = LoadPng(shots / "again.png");
    ASSERT_TRUE(hint && chase && overlay && again) << output;
    for (const auto* p : {&hint, &chase}) {
        EXPECT_GT((*p)->Share(0.0, 0.15, testing_common::Sky), 0.5); // sky above
        EXPECT_GT((*p)->DistinctColours(), 200u);
    }
    // The robber's red car is on the road in the middle of the chase.
    EXPECT_GT(chase->Share(0.3, 0.8, [](const Colour& c) { return c[0] > 170 && c[1] < 80 && c[2] < 80; }), 0.005);
    // The hint's dark caption pill near the bottom while the scene waits; gone by the overlay.
    EXPECT_GT(hint->Share(0.82, 0.86, [](const Colour& c) { return testing_common::Brightness(c) < 250; }), 0.3);
    // The overlay: its white card and green button over the dimmed scene.
    const auto card = overlay->At(0.15, 0.55); // the card's margin
    EXPECT_GT(testing_common::Brightness(card), 3 * 235) << card[0] << "," << card[1] << "," << card[2];
    EXPECT_GT(overlay->Share(0.6, 0.66, [](const Colour& c) { return c[1] > 170 && c[0] < 110 && c[2] < 150; }), 0.2);
    // "PLAY AGAIN" reloads the scene: standing still again under its hint, the card gone.
    EXPECT_GT(again->Share(0.82, 0.86, [](const Colour& c) { return testing_common::Brightness(c) < 250; }), 0.3);
    EXPECT_GT(again->Share(0.0, 0.15, testing_common::Sky), 0.5);
    EXPECT_LT(testing_common::Brightness(again->At(0.15, 0.55)), 3 * 235);
}
