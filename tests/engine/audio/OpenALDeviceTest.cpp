#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestUtil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALDevice.h"

using engine::AudioDevice;
using engine::OpenALDevice;

namespace {

// The tests run against OpenAL Soft's silent output unless the developer picked a driver, so they never
// make noise and also run on machines without a sound card. OpenAL Soft reads the variable once, at its
// first use in the process, hence a static initialiser rather than a call inside a test.
const bool s_silentOpenAL = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Skips where OpenAL has no output at all.
std::unique_ptr<OpenALDevice> OpenSilentDevice() {
    EXPECT_TRUE(s_silentOpenAL);
    return OpenALDevice::Open();
}

} // namespace

TEST(EngineAudioOpenAL, OneShotPoolStealsTheOldestVoice) {
    std::unique_ptr<OpenALDevice> device = OpenSilentDevice();
    if (!device) {
        GTEST_SKIP() << "no OpenAL output device";
    }
    const auto system = engine::AudioSystem::Create(std::move(device));
    const auto clip = audiotest::Silence("Long", 30.0);
    std::vector<engine::AudioVoiceId> voices;
    for (int i = 0; i < AudioDevice::ONE_SHOT_VOICES; ++i) {
        voices.push_back(system->PlayOneShot(clip, 0.5f));
        ASSERT_TRUE(voices.back());
    }
    system->Update(0.0);
    for (const auto& v : voices) {
        EXPECT_TRUE(system->Device().IsPlaying(v));
    }
    const auto newest = system->PlayOneShot(clip, 0.5f);
    system->Update(0.0);
    EXPECT_TRUE(system->Device().IsPlaying(newest));
    EXPECT_FALSE(system->Device().IsPlaying(voices[0]));
    EXPECT_TRUE(system->Device().IsPlaying(voices[1]));
    EXPECT_EQ(system->Device().PlayingOneShots(), AudioDevice::ONE_SHOT_VOICES);
}

TEST(EngineAudioOpenAL, SourcePlaysPausesAndStopsAndFreesItsBuffer) {
    std::unique_ptr<OpenALDevice> device = OpenSilentDevice();
    if (!device) {
        GTEST_SKIP() << "no OpenAL output device";
    }
    OpenALDevice* al = device.get();
    const auto system = engine::AudioSystem::Create(std::move(device));
    {
        engine::AudioSource source = system->CreateSource();
        ASSERT_TRUE(source.IsValid());
        source.SetClip(audiotest::Silence("Bed", 30.0));
        source.SetLoop(true);
        source.Play();
        system->Update(0.0);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(al->CachedBuffers(), 1u);
        source.Pause();
        system->Update(0.0);
        EXPECT_FALSE(source.IsPlaying());
        source.UnPause();
        system->Update(0.0);
        EXPECT_TRUE(source.IsPlaying());
        source.Stop();
        system->Update(0.0);
        EXPECT_FALSE(source.IsPlaying());
        source.SetClip(nullptr);
    }
    system->Update(0.0);
    EXPECT_EQ(al->CachedBuffers(), 0u) << "the clip is gone, so is its buffer";
}
