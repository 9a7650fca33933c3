/*
 * Checks how AudioClip comes into being: from WAV files on disk and from samples in memory,
 * including the inputs it must refuse. Refusal follows one pattern throughout, a null clip
 * together with a logged error, which the tests collect with an ErrorCapture that has to exist
 * before the call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AudioTestUtil.h"

using engine::AudioClip;

TEST(EngineAudioClip, LoadsGeneratedWav) {
    const auto clip = AudioClip::Load(audiotest::ContentPath("resources/Audio/ButtonClick.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "ButtonClick");
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(clip->Length(), 0.06f, 1e-4f);
    // 0.06 s × 44100 frames per second. A frame holds one sample for each channel.
    EXPECT_EQ(clip->Frames(), 2646);

    const auto music = AudioClip::Load(audiotest::ContentPath("resources/Audio/MusicLoop.wav"));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_FLOAT_EQ(music->Length(), 16.0f);
}

TEST(EngineAudioClip, UnreadableFilesAreLoggedErrorsAndNullClips) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "patrolday_audio_clip_test";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* file;
        std::string bytes; // empty with `create` false: the file does not exist
        bool create;
    };
    // The lengths are passed explicitly because the data contains zero bytes, at which a plain
    // string constructor would stop. Nothing follows the header, so the file has no samples to
    // play.
    const std::string wavHeaderOnly = std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) +
                                      std::string("\x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00"
                                                  "\x02\x00\x10\x00",
                                                  20) +
                                      std::string("data\x00\x00\x00\x00", 8);
    const Case cases[] = {
        {"Missing.wav", "", false},
        {"Empty.wav", "", true},
        {"Garbage.wav", "this is not a sound file at all, just text pretending", true},
        {"NoFrames.wav", wavHeaderOnly, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = dir / c.file;
        // Clears a leftover from an interrupted run, which would otherwise make the missing file
        // exist.
        std::filesystem::remove(path);
        if (c.create) {
            // The temporary stream is closed at the end of the statement, so the bytes are on disk
            // before Load opens the file.
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        // A new capture for each case, so an earlier file's error cannot satisfy the check.
        audiotest::ErrorCapture errors;
        EXPECT_EQ(AudioClip::Load(path.string()), nullptr);
        EXPECT_TRUE(errors.Contains(path.string())) << "the error names the file";
    }
    std::filesystem::remove_all(dir);
}

TEST(EngineAudioClip, MadeFromSamplesInMemory) {
    // Interleaved left and right: six values make three stereo frames. Sample takes frame and
    // channel, so Sample(1, 1) is the 2.0 and Sample(2, 0) the -3.0.
    const float samples[] = {0.0f, 0.5f, -0.5f, 2.0f, -3.0f, 1.0f};
    const auto stereo = AudioClip::FromFloat("Tone", 8000, 2, samples);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->Frames(), 3);
    EXPECT_FLOAT_EQ(stereo->Length(), 3.0f / 8000.0f);
    EXPECT_NEAR(stereo->Sample(0, 1), 0.5f, 1e-4f);
    EXPECT_NEAR(stereo->Sample(1, 1), 1.0f, 1e-4f) << "clamped to full scale";
    EXPECT_NEAR(stereo->Sample(2, 0), -1.0f, 1e-4f) << "clamped to full scale";
    EXPECT_EQ(stereo->Sample(3, 0), 0.0f) << "past the end reads silence";

    audiotest::ErrorCapture errors;
    // Five samples cannot fill whole stereo frames. The two calls below pass complete frames and
    // are refused for the channel count of 6 and the sample rate of 10.
    EXPECT_EQ(AudioClip::FromFloat("Odd", 8000, 2, std::span<const float>(samples, 5)), nullptr);
    EXPECT_EQ(AudioClip::FromInt16("Surround", 8000, 6, std::vector<int16_t>(12)), nullptr);
    EXPECT_EQ(AudioClip::FromInt16("Slow", 10, 1, std::vector<int16_t>(12)), nullptr);
    // One error for each refused clip.
    EXPECT_EQ(errors.Messages().size(), 3u);
}
