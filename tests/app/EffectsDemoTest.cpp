// Runs the real executable on the effects demo scene. Headless, it must load the effect templates and
// play the whole cycle twice without a warning. At phone size, a screenshot of each effect's slot (from
// the offscreen context, so only those frames are drawn) is checked for the colours that effect brings,
// against the same area in a slot without it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

namespace fs = std::filesystem;

namespace {

using testing_common::Colour;
using testing_common::LoadPng;
using testing_common::Picture;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::RunCommand;

// Frames (at 60 per second) inside each 3.2-second slot of the demo's cycle.
const std::map<std::string, int> SHOTS = {
    {"exhaust", 150}, {"fire", 300}, {"tyre", 422}, {"crash", 612}, {"confetti", 830}};

int Spread(const Colour& c) {
    return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
}
// Light grey puffs of exhaust or dust.
bool Puff(const Colour& c) {
    return Spread(c) < 22 && c[0] >= 150 && c[0] <= 236;
}
bool Flame(const Colour& c) {
    return c[0] > 200 && c[1] > 50 && c[1] < 185 && c[2] < 90;
}
// Yellow-white sparks.
bool Spark(const Colour& c) {
    return c[0] > 230 && c[1] > 190 && c[0] - c[2] > 60;
}

// Share of matching pixels in a rectangle given by fractions of the picture.
double ShareIn(const Picture& p, double x0, double y0, double x1, double y1,
               const std::function<bool(const Colour&)>& match) {
    size_t hits = 0;
    size_t total = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y) {
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
            hits += match({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]}) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(hits) / static_cast<double>(total) : 0.0;
}

// The confetti's seven interface colours.
const std::array<Colour, 7> PALETTE = {{{0xFF, 0x5A, 0x5F},
                                        {0xFF, 0xC9, 0x3C},
                                        {0x3E, 0xC1, 0xD3},
                                        {0x7B, 0xD3, 0x89},
                                        {0xA0, 0x6C, 0xD5},
                                        {0xFF, 0x8F, 0xB1},
                                        {0x4D, 0x96, 0xFF}}};

bool Near(const Colour& c, const Colour& want) {
    return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < 24;
}
bool Confetti(const Colour& c) {
    return std::any_of(PALETTE.begin(), PALETTE.end(), [&c](const Colour& want) { return Near(c, want); });
}

// How many of the palette's colours cover at least `pixels` pixels (one pass over the picture).
int ConfettiColours(const Picture& p, size_t pixels) {
    std::array<size_t, PALETTE.size()> counts{};
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const Colour c{p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
        for (size_t k = 0; k < PALETTE.size(); ++k) {
            if (Near(c, PALETTE[k])) {
                ++counts[k];
                break;
            }
        }
    }
    return static_cast<int>(std::count_if(counts.begin(), counts.end(), [pixels](size_t n) { return n >= pixels; }));
}

class AppEffectsDemo : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-effects-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string GameArgs() const {
        return "--scene EffectsDemo --fixed-dt 0.0166667 --data-dir " + Quote((m_dir / "data").string()) +
               " --log-level debug --log-file " + Quote((m_dir / "log.txt").string());
    }

    fs::path m_dir;
};

} // namespace

TEST_F(AppEffectsDemo, HeadlessTheCyclePlaysTwiceWithoutAWarning) {
    std::string output;
    ASSERT_EQ(RunCommand(Quote(PATROLDAY_EXECUTABLE) + " --headless " + GameArgs() + " --frames 1920", output), 0)
        << output;
    const std::string log = ReadFile(m_dir / "log.txt");
    EXPECT_EQ(log.find(" WARN "), std::string::npos) << log;
    EXPECT_EQ(log.find(" ERROR "), std::string::npos) << log;
}

TEST_F(AppEffectsDemo, ScreenshotsShowEachEffectInItsSlot) {
    std::string shots;
    for (const auto& [name, frame] : SHOTS) {
        shots += " --screenshot " + std::to_string(frame) + ":" + Quote((m_dir / (name + ".png")).string());
    }
    std::string output;
    const int rc = RunCommand(testing_common::GL_DRIVER_ENV + Quote(PATROLDAY_EXECUTABLE) + " --headless " +
                                  GameArgs() + " --window 540x960 --frames 840" + shots,
                              output);
    if (rc != 0 && output.find("offscreen GL context") != std::string::npos) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    ASSERT_EQ(rc, 0) << output;
    std::map<std::string, Picture> p;
    for (const auto& [name, frame] : SHOTS) {
        auto picture = LoadPng(m_dir / (name + ".png"));
        ASSERT_TRUE(picture.has_value()) << name << "\n" << output;
        EXPECT_EQ(picture->width, 540);
        EXPECT_EQ(picture->height, 960);
        p.emplace(name, std::move(*picture));
    }

    // Exhaust: grey puffs behind the car's rear (the right of the frame), where the fire's slot has none.
    const double smoke = ShareIn(p.at("exhaust"), 0.7, 0.35, 1.0, 0.55, Puff);
    EXPECT_GT(smoke, 0.08) << "exhaust puffs";
    EXPECT_GT(smoke, 4.0 * ShareIn(p.at("fire"), 0.7, 0.35, 1.0, 0.55, Puff) + 0.02);

    // Fire: orange and red flames over the bonnet (left), with dark smoke rising above them.
    const double flames = ShareIn(p.at("fire"), 0.1, 0.4, 0.45, 0.58, Flame);
    EXPECT_GT(flames, 0.05) << "flames";
    EXPECT_LT(ShareIn(p.at("exhaust"), 0.1, 0.4, 0.45, 0.58, Flame), 0.005);
    const auto darkSmoke = [](const Colour& c) { return Spread(c) < 20 && c[0] < 75; };
    EXPECT_GT(ShareIn(p.at("fire"), 0.1, 0.25, 0.45, 0.42, darkSmoke),
              ShareIn(p.at("exhaust"), 0.1, 0.25, 0.45, 0.42, darkSmoke) + 0.08)
        << "dark smoke above the fire";

    // Tyre burst: a light puff and rubber bits at the front wheel.
    const double dust = ShareIn(p.at("tyre"), 0.1, 0.55, 0.45, 0.7, Puff);
    EXPECT_GT(dust, 0.06) << "the burst's puff";
    EXPECT_GT(dust, 4.0 * ShareIn(p.at("exhaust"), 0.1, 0.55, 0.45, 0.7, Puff) + 0.02);

    // Crash: yellow-white sparks fly from the point of impact, in the middle of the crash shot.
    const double sparks = ShareIn(p.at("crash"), 0.3, 0.3, 0.9, 0.6, Spark);
    EXPECT_GT(sparks, 0.01) << "sparks";
    EXPECT_LT(ShareIn(p.at("fire"), 0.3, 0.3, 0.9, 0.6, Spark), sparks / 4.0);

    // Confetti: the interface colours scattered over the whole screen, the label included.
    EXPECT_GE(ConfettiColours(p.at("confetti"), 150), 6) << "most of the palette shows";
    EXPECT_LE(ConfettiColours(p.at("exhaust"), 150), 2);
    EXPECT_GT(ShareIn(p.at("confetti"), 0.0, 0.0, 1.0, 0.3, Confetti), 0.005) << "up at the top too";
    EXPECT_GT(ShareIn(p.at("confetti"), 0.0, 0.6, 1.0, 0.8, Confetti), 0.01) << "and down by the road";
    EXPECT_LT(ShareIn(p.at("exhaust"), 0.0, 0.0, 1.0, 0.3, Confetti), 0.002);
}
