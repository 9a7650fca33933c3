// Runs the real executable on the UI showcase scene with a scripted player who opens the settings,
// switches sound off, closes them, opens and closes the information pop-up and plays both transitions.
// Headless, the run is checked from its log (pop-ups, sounds of the null device) and its save file; in a
// window under Xvfb the same script is checked from its screenshots.

#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

using testing_common::LoadPng;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::RunCommand;

constexpr const char* SCRIPT = R"(# open the settings, switch sound off, close
f20 CLICK Canvas/ShowcaseScreen/Card/OpenSettings
f60 CLICK Bootstrap/CoreCanvas/PopUpSettings/Panel/SoundRow/SoundSwitch
f100 CLICK Bootstrap/CoreCanvas/PopUpSettings/Panel/CloseButton
# the information pop-up
f140 CLICK Canvas/ShowcaseScreen/Card/OpenInfo
f180 CLICK Bootstrap/CoreCanvas/PopUpInfo/Panel/OkButton
# the level wipe, then the black fade
f220 CLICK Canvas/ShowcaseScreen/Card/LevelTransition
f280 CLICK Canvas/ShowcaseScreen/Card/BlackFade
f330 QUIT
)";

int Difference(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class AppUIShowcase : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-showcase-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
        std::ofstream(m_dir / "script.txt") << SCRIPT;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string GameArgs() const {
        return "--scene UIShowcase --data-dir " + Quote((m_dir / "data").string()) + " --input-script " +
               Quote((m_dir / "script.txt").string()) + " --log-level debug --log-file " +
               Quote((m_dir / "log.txt").string());
    }

    fs::path m_dir;
};

} // namespace

TEST_F(AppUIShowcase, HeadlessClickThroughOpensClosesSavesAndSounds) {
    std::string output;
    ASSERT_EQ(RunCommand(Quote(PATROLDAY_EXECUTABLE) + " --headless " + GameArgs(), output), 0) << output;
    const std::string log = ReadFile(m_dir / "log.txt");

    // Each step, in the frame the script did it (frame numbers start each line).
    for (const char* line :
         {"20 DEBUG POPUP_MANAGER :: Pop-up opened: ZBUserInterface::PopUpSettings (1 open)\n",
          "60 DEBUG AUDIO :: Audio SFX toggled 0\n",
          "DEBUG POPUP_MANAGER :: Pop-up closed: ZBUserInterface::PopUpSettings (0 open)\n",
          "140 DEBUG POPUP_MANAGER :: Pop-up opened: ZBCore::UI::PopUpInfo (1 open)\n", "INFO Showcase: info closed\n",
          "DEBUG POPUP_MANAGER :: Pop-up closed: ZBCore::UI::PopUpInfo (0 open)\n",
          "INFO Showcase: level transition covered the view\n", "INFO Showcase: level transition uncovered the view\n",
          "INFO Showcase: black fade reached black\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    // The pop-up's open sound, the switch's negative sound and the automatic click of every control.
    EXPECT_NE(log.find("21 DEBUG Audio (null): play 'ButtonClick' group 'SFX' volume 0.90 gain 0.90"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("60 DEBUG Audio (null): play 'ButtonBack' group 'SFX'"), std::string::npos) << log;
    EXPECT_NE(log.find("20 DEBUG Audio (null): one-shot 'ButtonTap'"), std::string::npos) << log;
    // Sound effects are off after frame 60: no more automatic clicks.
    EXPECT_EQ(log.find("140 DEBUG Audio (null): one-shot"), std::string::npos) << log;
    EXPECT_EQ(log.find(" WARN "), std::string::npos) << log;
    EXPECT_EQ(log.find(" ERROR "), std::string::npos) << log;

    const auto audio = testing_common::ReadSaveBucket(m_dir / "data" / "prefs.sqlite3", "Audio");
    ASSERT_TRUE(audio.has_value());
    EXPECT_EQ(audio->value("SFX_ENABLED", nlohmann::json()), 0);
    EXPECT_EQ(audio->value("MUSIC_ENABLED", nlohmann::json()), 1);
}

TEST_F(AppUIShowcase, WindowedUnderXvfbTheScreenshotsShowTheScreenAndThePopUp) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    const fs::path screen = m_dir / "screen.png";
    const fs::path settings = m_dir / "settings.png";
    std::string output;
    // The window brings in the display server's client libraries and the GL driver, which keep
    // allocations until exit; under the leak checker those are not ours to report.
    const int rc = RunCommand(testing_common::XVFB_RUN + Quote(PATROLDAY_EXECUTABLE) + " --fixed-dt 0.0166667 " +
                                  GameArgs() + " --window 360x640 --screenshot 10:" + Quote(screen.string()) +
                                  " --screenshot 80:" + Quote(settings.string()),
                              output);
    ASSERT_EQ(rc, 0) << output;

    const auto first = LoadPng(screen);
    ASSERT_TRUE(first.has_value()) << output;
    EXPECT_EQ(first->width, 360);
    EXPECT_EQ(first->height, 640);
    EXPECT_GT(first->DistinctColours(), 50u);
    // The blue settings button stands out from the white card around it, and the card from the sky and grass.
    const auto button = first->At(0.75f, 0.596f);
    const auto card = first->At(0.07f, 0.70f);
    EXPECT_GT(Difference(button, card), 150) << button[0] << "," << button[1] << "," << button[2];
    EXPECT_GT(button[2], button[0] + 100); // blue
    EXPECT_GT(card[0] + card[1] + card[2], 3 * 220);

    const auto second = LoadPng(settings);
    ASSERT_TRUE(second.has_value()) << output;
    EXPECT_GT(second->DistinctColours(), 50u);
    // The white settings panel over the dimmed screen.
    const auto panel = second->At(0.2f, 0.60f);
    const auto dimmed = second->At(0.5f, 0.90f);
    EXPECT_GT(panel[0] + panel[1] + panel[2], 3 * 220);
    EXPECT_GT(Difference(panel, dimmed), 200);
}
