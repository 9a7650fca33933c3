/*
 * Measures the sound files the game ships, so that a regenerated clip with a click, a wrong length
 * or a bad level fails here. Every clip in the table is checked for sample rate, length and peak,
 * and then for its ends: a looping clip must join up with itself, judged against StepNearSeam,
 * while the others must start and end near silence. The second test walks through the two long
 * music loops for gaps, overall loudness and evenness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AudioTestUtil.h"

using engine::AudioClip;

namespace {

// One row per clip: the file name without its extension, the allowed length with both limits
// included, and whether it loops, which decides how its ends are judged.
struct Expected {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool loop;
};

// A clip is only checked if it has a row here, so a new sound needs one.
const Expected GENERATED[] = {
    {"ButtonClick", 0.03f, 0.15f, false}, {"ButtonBack", 0.03f, 0.15f, false}, {"PopupIn", 0.2f, 0.6f, false},
    {"PopupOut", 0.2f, 0.6f, false},      {"LaserScan", 0.1f, 0.5f, false},    {"LaserTick", 0.01f, 0.1f, false},
    {"SpeedLock", 0.2f, 0.8f, false},     {"Siren", 1.0f, 4.0f, true},         {"TyreSkid", 0.4f, 1.5f, false},
    {"CarCrash", 0.6f, 2.0f, false},      {"SpikeHit", 0.2f, 1.0f, false},     {"CashRegister", 0.5f, 1.5f, false},
    {"LevelComplete", 1.0f, 3.0f, false}, {"FailSting", 0.8f, 2.5f, false},    {"EngineHum", 1.0f, 4.0f, true},
    {"MusicLoop", 8.0f, 16.0f, true},     {"ButtonTap", 0.03f, 0.15f, false},  {"LaserHum", 1.0f, 4.0f, true},
    {"SpeedLockTick", 0.05f, 0.4f, false}, {"SirenWail", 2.0f, 6.0f, true},     {"WrongCall", 0.3f, 1.0f, false},
    {"DayFanfare", 1.5f, 3.5f, false},    {"MusicStart", 20.0f, 40.0f, true},  {"MusicGame", 20.0f, 40.0f, true},
};

// The largest step between neighbouring samples in the 32 frames either side of the loop point
// (the seam itself left out): what the wave does there when nothing breaks it.
float StepNearSeam(const AudioClip& clip, int channel) {
    float step = 0.0f;
    const int64_t n = clip.Frames();
    // Starting at 1 compares frames 0 and 1 at the front and the last two at the back, so the pair
    // that meets at the loop point is never part of the result.
    for (int64_t i = 1; i < 32; ++i) {
        step = std::max(step, std::abs(clip.Sample(i, channel) - clip.Sample(i - 1, channel)));
        step = std::max(step, std::abs(clip.Sample(n - i, channel) - clip.Sample(n - i - 1, channel)));
    }
    return step;
}

} // namespace

TEST(EngineAudioContent, GeneratedClipsAreCleanAndWithinTheirLengths) {
    // About 0.891 of full scale.
    const float limit = std::pow(10.0f, -1.0f / 20.0f); // -1 dBFS
    for (const Expected& e : GENERATED) {
        SCOPED_TRACE(e.name);
        const auto clip = AudioClip::Load(audiotest::ContentPath(std::string("resources/Audio/") + e.name + ".wav"));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_GE(clip->Length(), e.minSeconds);
        EXPECT_LE(clip->Length(), e.maxSeconds);
        float peak = 0.0f;
        for (int16_t s : clip->Samples()) {
            // Dividing by 32768 maps the lowest 16-bit value to exactly -1, so the peak cannot
            // exceed 1.
            peak = std::max(peak, std::abs(static_cast<float>(s) / 32768.0f));
        }
        EXPECT_LE(peak, limit) << "no sample above -1 dBFS";
        EXPECT_GT(peak, 0.1f) << "not silent";

        const int64_t last = clip->Frames() - 1;
        for (int ch = 0; ch < clip->Channels(); ++ch) {
            if (e.loop) {
                // Across the loop point the wave moves no more than it does just before and after it.
                const float seam = std::abs(clip->Sample(0, ch) - clip->Sample(last, ch));
                // If the wave moves by up to 0.02 per frame near the seam, the seam may move by
                // 0.0301. The small constant keeps a clip that is flat there from failing on a
                // rounding step.
                EXPECT_LE(seam, StepNearSeam(*clip, ch) * 1.5f + 1e-4f) << "click at the loop point";
            } else {
                // 0.01 is about 328 steps of a 16-bit sample.
                EXPECT_LT(std::abs(clip->Sample(0, ch)), 0.01f) << "starts near silence";
                EXPECT_LT(std::abs(clip->Sample(last, ch)), 0.01f) << "ends near silence";
            }
        }
    }
}

// The music plays for minutes on end: no gaps, no level jumps from one part of the loop to the next, at a
// level that leaves the effects room on top.
TEST(EngineAudioContent, MusicLoopsAreSteadyStereoAndWithoutGaps) {
    for (const char* name : {"MusicStart", "MusicGame"}) {
        SCOPED_TRACE(name);
        const auto clip = AudioClip::Load(audiotest::ContentPath(std::string("resources/Audio/") + name + ".wav"));
        ASSERT_NE(clip, nullptr);
        // Fatal, because the loop below reads channel 1.
        ASSERT_EQ(clip->Channels(), 2);
        const int64_t frames = clip->Frames();
        // At 44100 Hz a window is 88200 frames and a gap 11025.
        const int64_t window = clip->SampleRate() * 2;
        const int64_t gap = clip->SampleRate() / 4;
        double total = 0.0;
        std::vector<double> windows;
        double windowSum = 0.0;
        int64_t quietRun = 0;
        int64_t longestQuiet = 0;
        // Twice round the loop, so a gap across the loop point counts too.
        for (int64_t i = 0; i < 2 * frames; ++i) {
            const int64_t f = i % frames;
            const float l = clip->Sample(f, 0);
            const float r = clip->Sample(f, 1);
            // Mean power of the two channels, summed in double because a float total would lose
            // precision over this many frames.
            const double power = 0.5 * (static_cast<double>(l) * l + static_cast<double>(r) * r);
            // Both channels together must be quiet. A single louder frame sets the run back to 0.
            quietRun = std::abs(l) + std::abs(r) < 0.003f ? quietRun + 1 : 0;
            longestQuiet = std::max(longestQuiet, quietRun);
            // The second lap serves only the search for gaps; adding its power would count each
            // frame twice.
            if (i >= frames) {
                continue;
            }
            total += power;
            windowSum += power;
            // Only full windows are kept, so a remainder of under 2 s at the end counts towards
            // the total but not towards the comparison of levels.
            if ((f + 1) % window == 0) {
                // The factor is 10 and not 20 because this is power, not amplitude. A fully silent
                // window gives minus infinity, which makes the spread check below fail.
                windows.push_back(10.0 * std::log10(windowSum / static_cast<double>(window)));
                windowSum = 0.0;
            }
        }
        EXPECT_LT(longestQuiet, gap) << "a silence of a quarter second or more";
        const double rmsDb = 10.0 * std::log10(total / static_cast<double>(frames));
        EXPECT_GT(rmsDb, -26.0);
        EXPECT_LT(rmsDb, -12.0);
        // Ten windows need 20 s, the shortest length the table allows for these two clips.
        ASSERT_GE(windows.size(), 10u);
        const auto [quietest, loudest] = std::minmax_element(windows.begin(), windows.end());
        EXPECT_LT(*loudest - *quietest, 7.0) << "level jumps within the loop";
    }
}
