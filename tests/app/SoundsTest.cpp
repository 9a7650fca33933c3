// The game's sounds at their moments, played headless through the null sound device, whose plays the
// debug log records ("Audio (null): play 'MusicStart' group 'Music' ..."): the scripted day one
// (music, taps, the laser, the pull-over, both verdicts, the report), day one with a crash, the spike
// lesson of day three and a chase of day four played by the bot, and the effects switch, which silences
// every effect (the mixer's snapshot) while the music plays on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/GameLog.h"
#include "tests/common/GameProcess.h"

namespace fs = std::filesystem;

namespace {

using testing_common::FrameOf;
using testing_common::FramesOf;
using testing_common::LogLine;
using testing_common::ParseLog;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::RunCommand;

// One record of the null device, read back from its log line.
struct Sound {
    long frame = 0;
    bool oneShot = false;
    std::string clip;
    std::string group;
    double gain = 0.0;
};

std::vector<Sound> Sounds(const std::vector<LogLine>& log) {
    std::vector<Sound> sounds;
    for (const LogLine& line : log) {
        const std::string prefix = "Audio (null): ";
        if (line.message.rfind(prefix, 0) != 0) {
            continue;
        }
        Sound s;
        s.frame = line.frame;
        s.oneShot = line.message.compare(prefix.size(), 8, "one-shot") == 0;
        const size_t open = line.message.find('\'');
        const size_t close = line.message.find('\'', open + 1);
        s.clip = line.message.substr(open + 1, close - open - 1);
        const size_t group = line.message.find("group '");
        s.group = line.message.substr(group + 7, line.message.find('\'', group + 7) - group - 7);
        s.gain = std::stod(line.message.substr(line.message.find("gain ") + 5));
        sounds.push_back(s);
    }
    return sounds;
}

std::vector<long> FramesOfClip(const std::vector<Sound>& sounds, const std::string& clip) {
    std::vector<long> frames;
    for (const Sound& s : sounds) {
        if (s.clip == clip) {
            frames.push_back(s.frame);
        }
    }
    return frames;
}

// The frames of the script's CLICK lines (times in seconds at the fixed step of 1/60 s).
std::vector<long> ClickFrames(const fs::path& script) {
    std::vector<long> frames;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" CLICK ") != std::string::npos && line[0] != '#') {
            frames.push_back(std::lround(std::stod(line) / 0.0166667));
        }
    }
    return frames;
}

bool Near(long frame, long moment, long slack = 1) {
    return std::labs(frame - moment) <= slack;
}

class AppSounds : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-sounds-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static fs::path Script(const char* name) {
        return fs::path(PATROLDAY_TEST_SOURCE_DIR) / "tests" / "app" / "data" / name;
    }
    // A headless run with `args`, its log read back.
    std::vector<LogLine> Run(const std::string& args) {
        std::string output;
        const fs::path logFile = m_dir / "log.txt";
        fs::remove(logFile);
        EXPECT_EQ(RunCommand(Quote(PATROLDAY_EXECUTABLE) + " --headless --seed 7 --log-level debug --data-dir " +
                                 Quote((m_dir / "data").string()) + " --log-file " + Quote(logFile.string()) + " " +
                                 args,
                             output),
                  0)
            << output;
        m_text = ReadFile(logFile);
        return ParseLog(m_text);
    }

    fs::path m_dir;
    std::string m_text;
};

} // namespace

TEST_F(AppSounds, TheScriptedDayOnePlaysEachSoundAtItsMoment) {
    const std::vector<LogLine> log = Run("--input-script " + Quote(Script("dayone.txt").string()));
    const std::vector<Sound> sounds = Sounds(log);
    ASSERT_FALSE(sounds.empty()) << m_text;

    // Music: the menu loop from the start screen, the game's loop from the game screen, the menu loop
    // again once the report's fanfare is over. Music plays on the music group; everything else on the
    // effects group.
    const std::vector<long> menu = FramesOfClip(sounds, "MusicStart");
    const std::vector<long> game = FramesOfClip(sounds, "MusicGame");
    const long gameScreen = FrameOf(log, "Screen: GAME_SCREEN");
    const long report = FrameOf(log, "Screen: LEVEL_COMPLETE");
    ASSERT_EQ(menu.size(), 2u) << m_text;
    EXPECT_LE(menu[0], FrameOf(log, "STATE: INTRO") + 1) << "from the first start screen";
    ASSERT_EQ(game.size(), 1u) << "one loop for the whole day";
    EXPECT_TRUE(Near(game[0], gameScreen)) << game[0] << " vs " << gameScreen;
    EXPECT_GT(menu[1], report + 150) << "after the fanfare";
    EXPECT_LT(menu[1], report + 230);
    for (const Sound& s : sounds) {
        const bool music = s.clip == "MusicStart" || s.clip == "MusicGame";
        EXPECT_EQ(s.group, music ? "Music" : "SFX") << s.clip;
        EXPECT_EQ(s.oneShot, !music && s.clip != "LaserHum" && s.clip != "SirenWail") << s.clip;
    }

    // Every button the script presses taps, in the frame it is pressed.
    const std::vector<long> clicks = ClickFrames(Script("dayone.txt"));
    const std::vector<long> taps = FramesOfClip(sounds, "ButtonTap");
    ASSERT_EQ(taps.size(), clicks.size()) << m_text;
    for (size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_TRUE(Near(taps[i], clicks[i])) << "tap " << taps[i] << " for the click at " << clicks[i];
    }

    // The laser hums from the beam's first fill of the lesson car until its speed locks with a tick,
    // which brings the pull-over lesson.
    const std::vector<long> hums = FramesOfClip(sounds, "LaserHum");
    const std::vector<long> ticks = FramesOfClip(sounds, "SpeedLockTick");
    const long pullOverLesson = FrameOf(log, "Tutorial hint: PULL_OVER");
    ASSERT_FALSE(hums.empty());
    ASSERT_FALSE(ticks.empty());
    EXPECT_GT(hums[0], FrameOf(log, "Tutorial hint: SCAN")) << "the beam is out";
    EXPECT_LT(hums[0], ticks[0]);
    EXPECT_TRUE(Near(ticks[0], pullOverLesson)) << ticks[0] << " vs " << pullOverLesson;

    // A pull-over: the siren as the patrol car pulls out, the stopped car's skid before the laptop.
    const std::vector<long> pullOuts = FramesOf(log, "Dist: ");
    const std::vector<long> sirens = FramesOfClip(sounds, "SirenWail");
    const std::vector<long> skids = FramesOfClip(sounds, "TyreSkid");
    const std::vector<long> investigations = FramesOf(log, "STATE: INVESTIGATION_SCENE");
    ASSERT_EQ(pullOuts.size(), 2u);
    ASSERT_EQ(sirens.size(), 2u);
    ASSERT_EQ(skids.size(), 2u);
    ASSERT_EQ(investigations.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sirens[i], pullOuts[i]);
        EXPECT_GT(skids[i], pullOuts[i]);
        EXPECT_LT(skids[i], investigations[i]);
    }

    // The speeder's fine is right (the register), the farmer's wrong (the sting), each with its verdict.
    const std::vector<long> verdicts = FramesOf(log, "STATE: FINED");
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(FramesOfClip(sounds, "CashRegister"), std::vector<long>{verdicts[0]});
    EXPECT_EQ(FramesOfClip(sounds, "WrongCall"), std::vector<long>{verdicts[1]});

    // The report comes in with the fanfare (as its stars land).
    const std::vector<long> fanfares = FramesOfClip(sounds, "DayFanfare");
    ASSERT_EQ(fanfares.size(), 1u);
    EXPECT_GT(fanfares[0], report);
    EXPECT_LT(fanfares[0], report + 40);

    // Nothing the day does not have: no crash, no spikes.
    EXPECT_TRUE(FramesOfClip(sounds, "CarCrash").empty());
    EXPECT_TRUE(FramesOfClip(sounds, "SpikeHit").empty());
}

TEST_F(AppSounds, ACrashHitsInTheFrameTheCarsMeet) {
    const std::vector<LogLine> log = Run("--input-script " + Quote(Script("crash.txt").string()));
    const std::vector<Sound> sounds = Sounds(log);
    const long crash = FrameOf(log, "Hit other car");
    ASSERT_GT(crash, 0) << m_text;
    EXPECT_EQ(FramesOfClip(sounds, "CarCrash"), std::vector<long>{crash});
    // The crash leads to the investigation, and letting the honest farmer go is the right call.
    const long letGo = FrameOf(log, "STATE: LET_GO");
    EXPECT_GT(letGo, crash);
    EXPECT_EQ(FramesOfClip(sounds, "CashRegister").back(), letGo);
}

TEST_F(AppSounds, TheSpikeLessonAndAChasePopTheTyresOnTheStrip) {
    // Days one and two by the bot, then day three (the spike lesson) and day four (a chase among its
    // rounds) watched closely.
    Run("--autoplay --days 2");
    for (int day = 3; day <= 4; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const std::vector<LogLine> log = Run("--autoplay --days 1");
        const std::vector<Sound> sounds = Sounds(log);
        const std::vector<long> pops = FramesOfClip(sounds, "SpikeHit");
        const std::vector<long> presses = FramesOf(log, "Autoplay clicks Canvas/GameScreen/CopScene/SpikesButton");
        ASSERT_FALSE(presses.empty()) << m_text;
        ASSERT_FALSE(pops.empty()) << m_text;
        const std::vector<long> skids = FramesOfClip(sounds, "TyreSkid");
        const std::vector<long> investigations = FramesOf(log, "STATE: INVESTIGATION_SCENE");
        for (const long pop : pops) {
            // The strip was laid first; the tyres go with a skid in the same frame; the laptop follows.
            EXPECT_TRUE(std::any_of(presses.begin(), presses.end(), [&](long p) { return p < pop; }));
            EXPECT_NE(std::find(skids.begin(), skids.end(), pop), skids.end()) << pop;
            EXPECT_TRUE(std::any_of(investigations.begin(), investigations.end(), [&](long i) {
                return i > pop && i < pop + 180;
            })) << "the investigation follows the skid";
        }
        if (day == 4) {
            // The police cars behind the robber wail (one siren for them all).
            EXPECT_FALSE(FramesOfClip(sounds, "SirenWail").empty());
        }
    }
}

TEST_F(AppSounds, TheEffectsSwitchSilencesEveryEffectAndTheMusicPlaysOn) {
    // On the start screen: open the settings, switch the sound effects off, close; then play the
    // scripted day's first round.
    const fs::path script = m_dir / "quiet.txt";
    std::ofstream out(script);
    out << "0.300 CLICK Canvas/StartScreen/TopBar/SettingsButton\n"
           "0.900 CLICK Bootstrap/CoreCanvas/PopUpSettings/Panel/SoundRow/SoundSwitch\n"
           "1.500 CLICK Bootstrap/CoreCanvas/PopUpSettings/Panel/CloseButton\n";
    // The day's own steps, 2.5 s later.
    std::ifstream in(Script("dayone.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t space = line.find(' ');
        out << std::to_string(std::stod(line.substr(0, space)) + 2.5) << line.substr(space) << "\n";
    }
    out.close();
    const std::vector<LogLine> log = Run("--input-script " + Quote(script.string()) + " --frames 700");
    const std::vector<Sound> sounds = Sounds(log);
    const long off = FrameOf(log, "AUDIO :: Audio SFX toggled 0");
    ASSERT_GT(off, 0) << m_text;
    size_t effects = 0;
    size_t music = 0;
    for (const Sound& s : sounds) {
        if (s.frame <= off) {
            continue;
        }
        if (s.group == "SFX") {
            ++effects;
            EXPECT_EQ(s.gain, 0.0) << s.clip << " at " << s.frame << " is heard with the effects off";
        } else {
            ++music;
            EXPECT_GT(s.gain, 0.0) << s.clip;
        }
    }
    EXPECT_GT(effects, 5u) << "the round still plays its sounds, unheard: taps, the laser, the siren";
    EXPECT_GE(music, 1u) << "the game's music";
}
