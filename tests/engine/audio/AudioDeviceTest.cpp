/*
 * Drives the audio system on the null backend, which records plays, one-shots and stops, so a test
 * can check what was asked for and how long a voice lasts. The fixture installs a small mixer
 * tree, and the tests move time on by hand through Step or Update and then read the records, the
 * source or the device. Changes to a source reach its voice at once, while mixer changes wait for
 * the next Update. The last test stands outside the fixture, because it needs a system whose
 * requested output cannot open.
 */
#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"

using engine::AudioDevice;
using engine::AudioEventKind;
using engine::AudioMixer;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

class EngineAudioNull : public ::testing::Test {
protected:
    void SetUp() override {
        m_system = AudioSystem::Create(engine::AudioBackend::Null);
        // The ids come from this local mixer and stay in use after it has been moved into the
        // system, so they must keep naming the same groups there.
        AudioMixer mixer;
        m_master = mixer.AddGroup("Master");
        m_music = mixer.AddGroup("Music", m_master, 0.5f);
        m_sfx = mixer.AddGroup("SFX", m_master);
        m_system->SetMixer(std::move(mixer));
        // A fatal failure in SetUp makes the framework skip the test body, so Records() can
        // dereference the recorder unchecked.
        ASSERT_NE(m_system->Recorder(), nullptr);
    }

    // Returns the live log by reference: later plays appear in it, and ClearRecords empties it
    // under the caller.
    const std::deque<engine::AudioPlayRecord>& Records() { return m_system->Recorder()->Records(); }
    // Tests that compare exact times pass 0.125, because neither 1/60 nor 0.1 has an exact binary
    // form.
    void Step(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            m_system->Update(dt);
        }
    }

    // Sources do not keep the system alive, so resetting this pointer is enough to end it.
    std::shared_ptr<AudioSystem> m_system;
    int m_master = -1;
    int m_music = -1;
    int m_sfx = -1;
};

} // namespace

TEST_F(EngineAudioNull, RecordsEveryPlayWithClipGroupVolumeAndPitch) {
    AudioSource source = m_system->CreateSource();
    ASSERT_TRUE(source.IsValid());
    source.SetClip(audiotest::Silence("Theme", 4.0));
    source.SetGroup(m_music);
    source.SetVolume(0.8f);
    source.SetPitch(1.25f);
    source.SetLoop(true);
    // Moves the clock to 0.3 s before the first play, so a record that left its time at zero would
    // fail. The sum of three 0.1 steps is inexact, hence the NEAR check on it.
    Step(3, 0.1);
    source.Play();
    m_system->PlayOneShot(audiotest::Silence("Pop", 0.2), 0.4f, m_sfx, 0.9f);
    source.Stop();

    // The records are in call order: play, one-shot, stop. This must be an ASSERT, since the
    // indexing below would otherwise run past the end.
    ASSERT_EQ(Records().size(), 3u);
    const auto& play = Records()[0];
    EXPECT_EQ(play.kind, AudioEventKind::Play);
    EXPECT_EQ(play.clip, "Theme");
    EXPECT_EQ(play.group, "Music");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_FLOAT_EQ(play.gain, 0.4f) << "volume 0.8 through Music at 0.5";
    EXPECT_FLOAT_EQ(play.pitch, 1.25f);
    EXPECT_TRUE(play.loop);
    EXPECT_NEAR(play.time, 0.3, 1e-9);

    const auto& shot = Records()[1];
    EXPECT_EQ(shot.kind, AudioEventKind::OneShot);
    EXPECT_EQ(shot.clip, "Pop");
    EXPECT_EQ(shot.group, "SFX");
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_FLOAT_EQ(shot.pitch, 0.9f);
    EXPECT_FALSE(shot.loop);

    EXPECT_EQ(Records()[2].kind, AudioEventKind::Stop);
    EXPECT_EQ(Records()[2].clip, "Theme");
}

// A voice lasts its clip length divided by its pitch: 1 s at pitch 2 is 0.5 s, or four frames of
// 0.125 s, so it still plays after three and is over on the fourth.
TEST_F(EngineAudioNull, VoicesEndAfterTheirLengthAtTheirPitchUnlessLooping) {
    struct Case {
        float pitch;
        bool loop;
        int framesStillPlaying; // at 1/8 s a frame (exact in binary, so the sums are too)
        bool endsAfterOneMore;
    };
    const Case cases[] = {
        {1.0f, false, 7, true},  // 1 s clip: playing after 0.875 s, over at 1 s
        {2.0f, false, 3, true},  // twice as fast: over at 0.5 s
        {0.5f, false, 15, true}, // half speed: over at 2 s
        {1.0f, true, 30, false}, // looping never ends by itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        AudioSource source = m_system->CreateSource();
        source.SetClip(audiotest::Silence("Second", 1.0));
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        source.Play();
        Step(c.framesStillPlaying, 0.125);
        EXPECT_TRUE(source.IsPlaying());
        // The end is inclusive: the update that brings the time exactly to the voice's length
        // already ends it.
        Step(1, 0.125);
        EXPECT_EQ(source.IsPlaying(), !c.endsAfterOneMore);
    }
}

TEST_F(EngineAudioNull, DelayedPlayWaitsOutputSamplesAndPauseHoldsPosition) {
    AudioSource source = m_system->CreateSource();
    source.SetClip(audiotest::Silence("Beep", 1.0));
    // The delay counts samples of the output, not of the clip. The clip runs at 1000 Hz, yet half
    // the output rate still means 0.5 s.
    source.Play(engine::NullAudioDevice::OUTPUT_SAMPLE_RATE / 2); // half a second of output
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_DOUBLE_EQ(Records()[0].delaySeconds, 0.5);
    EXPECT_TRUE(source.IsPlaying()) << "a waiting source counts as playing";
    Step(3, 0.125);
    EXPECT_FLOAT_EQ(source.Time(), 0.0f) << "not started during the delay";
    Step(3, 0.125); // started at 0.5 s, then 0.25 s of play
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // 20 frames are 2.5 s, longer than the whole clip, so a pause that let time run on would end
    // the voice instead of leaving it at 0.25 s.
    Step(20, 0.125);
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Step(2, 0.125);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
}

TEST_F(EngineAudioNull, MixerChangesReachPlayingVoices) {
    AudioSource source = m_system->CreateSource();
    source.SetClip(audiotest::Silence("Loop", 5.0));
    source.SetGroup(m_sfx);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(m_system->Device().Gain(source.Voice()), 0.5f);

    m_system->Mixer().SetVolume(m_master, 0.5f);
    // An Update of zero length carries the new group volume to the voice without moving its
    // position: 0.5 through SFX at 1 and Master at 0.5 gives 0.25.
    m_system->Update(0.0);
    EXPECT_FLOAT_EQ(m_system->Device().Gain(source.Voice()), 0.25f);

    // No Update is needed from here on, because the source pushes its own volume and group
    // straight to its voice.
    source.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(m_system->Device().Gain(source.Voice()), 0.5f);
    source.SetGroup(m_music);
    EXPECT_FLOAT_EQ(m_system->Device().Gain(source.Voice()), 0.25f) << "Music 0.5 under Master 0.5";
}

TEST_F(EngineAudioNull, SourceOneShotsPlayOverTheClipAndFollowStopButNotVolume) {
    AudioSource source = m_system->CreateSource();
    source.SetClip(audiotest::Silence("Bed", 0.2));
    source.SetGroup(m_sfx);
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(audiotest::Silence("Ding", 1.0), 0.8f);
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_FLOAT_EQ(Records()[1].volume, 0.8f) << "the source's own volume does not scale its one-shots";
    EXPECT_EQ(Records()[1].group, "SFX");

    source.SetPitch(2.0f); // the one-shot now runs out after 0.5 s
    // At pitch 2 the 0.2 s clip is over within the first frame, so at 0.375 s only the one-shot
    // can keep the source playing.
    Step(3, 0.125);
    EXPECT_TRUE(source.IsPlaying()) << "the clip ended but its one-shot still plays";
    Step(1, 0.125);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(m_system->Device().PlayingOneShots(), 0);

    source.Play();
    source.PlayOneShot(audiotest::Silence("Ding", 1.0), 1.0f);
    // No time passes between the plays and this Stop, so neither sound could have run out by
    // itself.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(m_system->Device().PlayingOneShots(), 0) << "Stop also ends the source's one-shots";
}

TEST_F(EngineAudioNull, OneShotPoolStealsTheOldest) {
    // The clip is far longer than all the short updates below together, so a voice can leave the
    // pool only by being stolen.
    const auto clip = audiotest::Silence("Shot", 10.0);
    std::vector<engine::AudioVoiceId> voices;
    for (int i = 0; i < AudioDevice::ONE_SHOT_VOICES; ++i) {
        voices.push_back(m_system->PlayOneShot(clip, 1.0f, m_sfx));
        // Time moves between the plays, which gives each voice its own age and leaves no tie for
        // the oldest.
        m_system->Update(0.01);
    }
    EXPECT_EQ(m_system->Device().PlayingOneShots(), AudioDevice::ONE_SHOT_VOICES);
    // Drops the records of the filling loop, so that the two checked below belong to the steal
    // alone.
    m_system->Recorder()->ClearRecords();

    const auto newest = m_system->PlayOneShot(clip, 1.0f, m_sfx);
    EXPECT_TRUE(m_system->Device().IsPlaying(newest));
    EXPECT_FALSE(m_system->Device().IsPlaying(voices[0])) << "the oldest was stolen";
    EXPECT_TRUE(m_system->Device().IsPlaying(voices[1]));
    EXPECT_EQ(m_system->Device().PlayingOneShots(), AudioDevice::ONE_SHOT_VOICES);
    // A steal is recorded as two events, first the Stop of the old voice and then the new OneShot.
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[0].kind, AudioEventKind::Stop);
    EXPECT_EQ(Records()[1].kind, AudioEventKind::OneShot);

    // The stolen id stays dead even though its slot now plays the newest sound.
    m_system->Device().Stop(voices[0]);
    EXPECT_TRUE(m_system->Device().IsPlaying(newest));
}

TEST_F(EngineAudioNull, SourcesOutlivingTheSystemGoQuiet) {
    AudioSource source = m_system->CreateSource();
    source.SetClip(audiotest::Silence("Late", 1.0));
    source.Play();
    m_system.reset();
    EXPECT_FALSE(source.IsValid());
    EXPECT_FALSE(source.IsPlaying());
    source.Play(); // nothing to crash into
    source.Stop();
}

TEST_F(EngineAudioNull, NothingPlaysWithoutAClip) {
    AudioSource source = m_system->CreateSource();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Without a clip the returned voice id tests false, and no pool voice is taken.
    EXPECT_FALSE(m_system->PlayOneShot(nullptr, 1.0f, m_sfx));
    EXPECT_EQ(m_system->Device().PlayingOneShots(), 0);
}

TEST(EngineAudioSystem, FallsBackToTheNullDeviceWhenNoOutputOpens) {
    // Must exist before Create, since it only collects what is logged during its own lifetime.
    audiotest::ErrorCapture log;
    const auto system = AudioSystem::Create(engine::AudioBackend::Auto, "Patrol Day test: no such output");
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->Device().IsNull());
    EXPECT_TRUE(log.Contains("no sound device"));
    AudioSource source = system->CreateSource();
    source.SetClip(audiotest::Silence("Still", 1.0));
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "the game goes on, recorded instead of heard";
}
