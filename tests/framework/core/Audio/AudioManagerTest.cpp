/*
 * Drives the audio manager directly, through the Zorbel facade and through the umbrella hub, then
 * checks the mixer snapshot, the channel sources and the null device's play records. The fixture
 * boots a fresh world and manager before each test, so records and channel volumes start anew,
 * while the time scale is global and is put back in TearDown. Clips and fades advance when
 * Frames() steps the world by 0.125 s a step, so timings are counted in frames: a 0.5 s clip takes
 * four. A channel number is also the index of its mixer group: 0 master, 1 music, 2 SFX.
 */
#include "framework/core/Audio/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/Zorbel.h"
#include "tests/framework/core/Audio/AudioTestSupport.h"

using audiotest::AudioManagerTest;
using audiotest::DT;
using engine::AudioEventKind;
using ZBAudio::AudioManager;
using ZBCore::Zorbel;

namespace {

// The empty subclasses add no behaviour. They give each group of tests its own suite name, so one
// group can be filtered and run alone on the same fixture.
class AudioManagerSettings : public AudioManagerTest {};
class AudioManagerPlay : public AudioManagerTest {};
class AudioManagerVolume : public AudioManagerTest {};
class AudioManagerContent : public AudioManagerTest {};

} // namespace

TEST_F(AudioManagerTest, BuildsAChannelPerMixerGroupKeptAcrossSceneLoads) {
    ASSERT_EQ(m_manager->ChannelCount(), 3);
    const char* names[] = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    for (int i = 0; i < 3; ++i) {
        ZBAudio::AudioChannel* channel = m_manager->GetChannel(i);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->gameObject().name(), names[i]);
        // Channels must sit in the persistent scene, because loading a scene in Single mode
        // destroys the objects of the scene it replaces.
        EXPECT_EQ(channel->gameObject().scene(), &m_world->persistentScene());
        EXPECT_EQ(Mixer().Group(channel->GetAudioMixerGroup()).name, Mixer().Group(i).name);
        EXPECT_EQ(Source(i).outputAudioMixerGroup(), i);
    }
    // The constants are fixed in code while the group order comes from the mixer asset. Reordering
    // the groups in the asset would send music to the wrong channel, and this comparison catches
    // it.
    EXPECT_EQ(AudioManager::CHANNEL_MUSIC, Mixer().FindGroup("Music"));
    EXPECT_EQ(AudioManager::CHANNEL_SFX, Mixer().FindGroup("SFX"));
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AudioManagerSettings, SnapshotFollowsTheTwoSwitchesAndEachChangeIsStored) {
    struct Case {
        bool music;
        bool sfx;
        const char* snapshot;
    };
    // Each row starts from the state the row before it left. The first three steps flip one or two
    // switches, and the last goes from both off to both on, so a snapshot that depended on the
    // order of changes would show up.
    const Case cases[] = {
        {false, true, "SFX"}, {true, true, "All"}, {true, false, "Music"}, {false, false, "None"}, {true, true, "All"}};
    EXPECT_EQ(Mixer().CurrentSnapshot(), "All");
    for (const Case& c : cases) {
        m_manager->SetMusicEnabled(c.music);
        m_manager->SetSFXEnabled(c.sfx);
        SCOPED_TRACE(c.snapshot);
        EXPECT_EQ(Mixer().CurrentSnapshot(), c.snapshot);
        // The snapshot name alone would not prove that anything is muted, so the group volumes are
        // read as well: above zero exactly when the switch is on.
        EXPECT_EQ(Mixer().Volume(Mixer().FindGroup("Music")) > 0.0f, c.music);
        EXPECT_EQ(Mixer().Volume(Mixer().FindGroup("SFX")) > 0.0f, c.sfx);
        // The default passed in is the opposite of the expected value. If the key had never been
        // written, the default would come back and the check would fail.
        EXPECT_EQ(m_store->GetBool("MUSIC_ENABLED", ZBCore::SaveData::SubKey{}, !c.music), c.music);
        EXPECT_EQ(m_store->GetBool("SFX_ENABLED", ZBCore::SaveData::SubKey{}, !c.sfx), c.sfx);
        // The hub has to report the same state as the manager, since other code reads the switches
        // there.
        EXPECT_EQ(ZBCore::Umbrella::Instance().Audio()->MusicEnabled(), c.music);
        EXPECT_EQ(ZBCore::Umbrella::Instance().Audio()->SFXEnabled(), c.sfx);
    }
}

TEST_F(AudioManagerSettings, SwitchesSurviveARestart) {
    ZBCore::Umbrella::Instance().Audio()->SetMusicEnabled(false);
    // The restart saves the store, destroys the manager and builds a new one, so the values below
    // can come from nothing but the stored preferences.
    Restart();
    EXPECT_FALSE(m_manager->MusicEnabled());
    EXPECT_TRUE(m_manager->SFXEnabled());
    EXPECT_EQ(Mixer().CurrentSnapshot(), "SFX");

    // The second round swaps both switches, which shows that a stored false can be overwritten by
    // true and that the two keys are independent.
    m_manager->SetMusicEnabled(true);
    m_manager->SetSFXEnabled(false);
    Restart();
    EXPECT_TRUE(m_manager->MusicEnabled());
    EXPECT_FALSE(m_manager->SFXEnabled());
    EXPECT_EQ(Mixer().CurrentSnapshot(), "Music");
}

TEST_F(AudioManagerSettings, AdvertsMuteEverythingUntilTheyEnd) {
    // With SFX off beforehand, the end of an advert must bring back "Music". A manager that simply
    // returned to "All" would pass with both switches on, but not here.
    m_manager->SetSFXEnabled(false);
    m_manager->HandleAdStartedShow();
    EXPECT_EQ(Mixer().CurrentSnapshot(), "None");
    m_manager->HandleAdShown("level_end");
    EXPECT_EQ(Mixer().CurrentSnapshot(), "Music");
    m_manager->HandleAdStartedShow();
    // A failed advert has to lift the mute just as a finished one does, otherwise the game would
    // stay silent after it.
    m_manager->HandleAdFailedShow();
    EXPECT_EQ(Mixer().CurrentSnapshot(), "Music");
}

TEST_F(AudioManagerPlay, ChannelPlayIsRecordedWithClipGroupVolumeAndPitch) {
    m_manager->GetChannel(2)->SetVolume(0.5f);
    // The arguments after the clip are delay in samples, force, loop, end callback, channel and
    // pitch.
    Zorbel::PlaySFX(audiotest::Ref("Chirp", 0.5, 0.8f), 0, true, true, {}, 2, 1.25f);
    Zorbel::PlayMusic(audiotest::Ref("Tune", 2.0, 0.6f));
    ASSERT_EQ(Records().size(), 2u);
    const engine::AudioPlayRecord& sfx = Records()[0];
    EXPECT_EQ(sfx.kind, AudioEventKind::Play);
    EXPECT_EQ(sfx.clip, "Chirp");
    EXPECT_EQ(sfx.group, "SFX");
    // The played volume is the channel's base volume times the clip's own: 0.5 * 0.8 = 0.4. The
    // music channel below keeps its base of 1, so its clip volume of 0.6 comes through unchanged.
    EXPECT_FLOAT_EQ(sfx.volume, 0.4f);
    EXPECT_FLOAT_EQ(sfx.pitch, 1.25f);
    EXPECT_TRUE(sfx.loop);
    const engine::AudioPlayRecord& music = Records()[1];
    EXPECT_EQ(music.clip, "Tune");
    EXPECT_EQ(music.group, "Music");
    EXPECT_FLOAT_EQ(music.volume, 0.6f);
    EXPECT_FLOAT_EQ(music.pitch, 1.0f);
    EXPECT_FALSE(music.loop);
    EXPECT_TRUE(Source(1).isPlaying());
    EXPECT_TRUE(Source(2).isPlaying());
}

TEST_F(AudioManagerPlay, DelayCountsOutputSamples) {
    // The delay argument is a number of output samples, not seconds. Half the output rate is
    // therefore half a second, whatever the rate is.
    Zorbel::PlaySFX(audiotest::Ref("Chirp", 0.5), engine::NullAudioDevice::OUTPUT_SAMPLE_RATE / 2);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_DOUBLE_EQ(Records()[0].delaySeconds, 0.5);
}

TEST_F(AudioManagerPlay, WithoutForceThePlayingSoundAndItsCallbackStay) {
    int first = 0;
    int second = 0;
    Zorbel::PlayMusic(audiotest::Ref("First", 1.0), 0, true, false, [&] { ++first; });
    // Force is false here and the first clip is still playing, so the request is dropped whole: no
    // record, no clip change, and its callback is not kept for later.
    Zorbel::PlayMusic(audiotest::Ref("Second", 0.25), 0, false, false, [&] { ++second; });
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Source(1).clip()->Name(), "First");
    // Twelve frames are 1.5 s, past the end of the 1 s clip at frame 8 and long enough for a
    // wrongly kept 0.25 s callback to have fired too.
    Frames(12);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Once the first has ended, a play without force goes ahead.
    Zorbel::PlayMusic(audiotest::Ref("Second", 0.25), 0, false, false, [&] { ++second; });
    EXPECT_EQ(Source(1).clip()->Name(), "Second");
    Frames(4);
    EXPECT_EQ(second, 1);
}

TEST_F(AudioManagerPlay, CallbackRunsOnceAfterTheClipLengthOfGameTime) {
    struct Case {
        float timeScale;
        bool looping;
        int framesBefore; // frames at which the callback has not run yet
    };
    // A 0.5 s clip: 4 frames of game time at scale 1, 8 at scale 0.5; looping does not repeat the callback.
    const Case cases[] = {{1.0f, false, 3}, {0.5f, false, 7}, {1.0f, true, 3}};
    for (const Case& c : cases) {
        // Callback timing follows scaled game time. At scale 0.5 a frame adds 0.0625 s, so the 0.5
        // s clip needs eight frames instead of four.
        engine::Time::SetTimeScale(c.timeScale);
        int calls = 0;
        m_manager->Play(
            audiotest::Ref("Chirp", 0.5), AudioManager::CHANNEL_SFX, 0, true, c.looping, [&] { ++calls; }, 1.0f);
        Frames(c.framesBefore);
        EXPECT_EQ(calls, 0) << c.timeScale;
        Frames(1);
        EXPECT_EQ(calls, 1) << c.timeScale;
        // Twenty more frames are 2.5 s at scale 1, five further rounds of the looping clip, and
        // the callback must still have run just once.
        Frames(20);
        EXPECT_EQ(calls, 1) << c.timeScale;
        // The looping case would otherwise keep its source playing, so each case hands the channel
        // back stopped.
        m_manager->Stop(AudioManager::CHANNEL_SFX);
    }
}

// A callback belongs to one play, not to the channel. If the replaced play kept its timer, its
// owner would be told of an end that never came, halfway through the new clip.
TEST_F(AudioManagerPlay, AForcedPlayCancelsTheTimerOfThePlayItReplaces) {
    int first = 0;
    int second = 0;
    m_manager->Play(
        audiotest::Ref("Long", 1.0), 2, 0, true, false, [&] { ++first; }, 1.0f);
    Frames(4); // 0.5 s into the first clip
    m_manager->Play(
        audiotest::Ref("Long", 1.0), 2, 0, true, false, [&] { ++second; }, 1.0f);
    Frames(4); // the first clip's end: nothing may fire here
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    Frames(4); // the second clip's end
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AudioManagerPlay, CallbackMayStartTheNextPlayOnItsChannel) {
    int ends = 0;
    // The lambda has to name itself to queue the next play, hence a std::function captured by
    // reference. It must outlive the frames stepped below, as it does in this scope.
    std::function<void()> again = [&] {
        if (++ends < 3) {
            m_manager->Play(audiotest::Ref("Step", 0.25), 2, 0, true, false, again, 1.0f);
        }
    };
    m_manager->Play(audiotest::Ref("Step", 0.25), 2, 0, true, false, again, 1.0f);
    // Each 0.25 s clip lasts two frames, so the ends fall on frames 2, 4 and 6. Six frames are
    // enough only if a play started inside a callback loses no frame, and if clearing the finished
    // timer does not wipe the new one.
    Frames(6);
    EXPECT_EQ(ends, 3);
    int plays = 0;
    // Just the Play records are counted, so records of another kind would not disturb the total.
    for (const engine::AudioPlayRecord& r : Records()) {
        plays += r.kind == AudioEventKind::Play ? 1 : 0;
    }
    EXPECT_EQ(plays, 3);
}

TEST_F(AudioManagerPlay, OneShotOnAChannelUsesTheCallersVolumeAndSetsThePitch) {
    m_manager->GetChannel(2)->SetVolume(0.5f);
    Zorbel::PlayOneShotSFX(audiotest::Ref("Coin", 0.25, 0.8f), 0.5f, 2, 1.5f);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].kind, AudioEventKind::OneShot);
    EXPECT_EQ(Records()[0].clip, "Coin");
    EXPECT_EQ(Records()[0].group, "SFX");
    // This is the caller's 0.5 times the clip's 0.8. Had the channel's base volume of 0.5 been
    // multiplied in as well, the result would be 0.2.
    EXPECT_FLOAT_EQ(Records()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(Records()[0].pitch, 1.5f);
    // The pitch is set on the channel's source itself, so it is still there after the call and not
    // just in the record.
    EXPECT_FLOAT_EQ(Source(2).pitch(), 1.5f);
}

TEST_F(AudioManagerPlay, OtherChannelNumbersPlayAFreeOneShotAtFullVolume) {
    // The list holds the named one-shot constant, the first number past the last channel, one far
    // beyond it and a negative one. None of them is an error for playing.
    for (int channel : {AudioManager::CHANNEL_ONESHOT, 3, 99, -7}) {
        Zorbel::PlaySFX(audiotest::Ref("Free", 0.25, 0.3f), 0, true, false, {}, channel, 2.0f);
        Zorbel::PlayOneShotSFX(audiotest::Ref("Free", 0.25, 0.3f), 0.5f, channel);
    }
    // Four numbers with two calls each give eight records. Clip volume 0.3, caller volume 0.5 and
    // pitch 2 are all ignored on this path, and the empty group shows that no mixer group is
    // applied.
    ASSERT_EQ(Records().size(), 8u);
    for (const engine::AudioPlayRecord& r : Records()) {
        EXPECT_EQ(r.kind, AudioEventKind::OneShot);
        EXPECT_EQ(r.group, "");
        EXPECT_FLOAT_EQ(r.volume, 1.0f);
        EXPECT_FLOAT_EQ(r.pitch, 1.0f);
    }
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AudioManagerPlay, AReferenceWithoutAClipPlaysNothingAndRaisesNothing) {
    int calls = 0;
    const ZBAudio::AudioClipReference empty;
    Zorbel::PlaySFX(empty, 0, true, false, [&] { ++calls; });
    Zorbel::PlayOneShotSFX(empty);
    // Channel -1 takes the free one-shot path, which has to cope with a missing clip just as the
    // channel path does.
    Zorbel::PlaySFX(empty, 0, true, false, {}, -1);
    // The callback must not run later either: a play that never started has no end to report, so
    // callers cannot rely on it when the clip may be missing.
    Frames(10);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AudioManagerPlay, StopAndNumbersOutsideTheChannelList) {
    Zorbel::PlaySFX(audiotest::Ref("Chirp", 1.0));
    Zorbel::StopSFX();
    EXPECT_FALSE(Source(2).isPlaying());
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[1].kind, AudioEventKind::Stop);

    // Stopping a channel that does not exist is accepted silently through the facade, unlike the
    // manager calls further down, which log.
    Zorbel::StopSFX(5);
    Zorbel::StopSFX(-1);
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);

    m_manager->SetLooping(1, true);
    EXPECT_TRUE(Source(1).loop());
    // From here on each of the six calls with a number outside 0 to 2 logs one error and otherwise
    // does nothing, which gives the total of six at the end. The two getters return null, so
    // callers must check them.
    EXPECT_EQ(m_manager->GetChannel(3), nullptr);
    EXPECT_EQ(m_manager->GetAudioSourceForChannel(-1), nullptr);
    m_manager->SetLooping(3, true);
    m_manager->SetChannelVolumeInTime(4, 0.0f, 1.0f);
    m_manager->PauseChannel(-1, 0.0f);
    m_manager->UnpauseChannel(9, 0.0f);
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 6);
}

TEST_F(AudioManagerPlay, WithoutADelegateEverythingIsAFreeOneShot) {
    // The fixture has already booted with a delegate, so that run is taken down before one without
    // it can start.
    Shutdown();
    Boot(false);
    EXPECT_EQ(m_manager->ChannelCount(), 0);
    EXPECT_TRUE(m_manager->MusicEnabled());
    EXPECT_TRUE(m_manager->SFXEnabled());
    EXPECT_EQ(m_manager->AudioSoundList(), nullptr);
    // With no channels even the music channel number lies outside the list, so the play falls back
    // to a free one-shot and the clip volume of 0.5 is ignored.
    Zorbel::PlayMusic(audiotest::Ref("Tune", 1.0, 0.5f));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].kind, AudioEventKind::OneShot);
    EXPECT_FLOAT_EQ(Records()[0].volume, 1.0f);
    EXPECT_EQ(m_manager->GetChannel(0), nullptr);
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 1);
}

TEST_F(AudioManagerPlay, FacadeWithoutTheAudioServiceDoesNothing) {
    ZBCore::Umbrella::Shutdown();
    // The hub is set up again with no manager behind it. It still hands out an audio access
    // object, so callers need no null check of their own.
    ZBCore::Umbrella::InitialiseAudioUmbrella(nullptr);
    Zorbel::PlaySFX(audiotest::Ref("Chirp", 1.0));
    Zorbel::PlayOneShotSFX(audiotest::Ref("Chirp", 1.0));
    Zorbel::SetChannelVolumeInTime(2, 0.0f, 1.0f);
    Zorbel::StopSFX();
    ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio();
    audio->SetMusicEnabled(false);
    // Without a manager the switch has nowhere to go: turning music off is ignored and both
    // switches keep reading as on.
    EXPECT_TRUE(audio->MusicEnabled());
    EXPECT_TRUE(audio->SFXEnabled());
    EXPECT_EQ(audio->AudioSoundList(), nullptr);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AudioManagerVolume, FadesRunOnRealTimeAndEndExactlyOnTheirVolume) {
    engine::Time::SetTimeScale(0.0f); // a paused game still fades
    Source(2).SetVolume(0.8f);
    Zorbel::SetChannelVolumeInTime(2, 0.0f, 1.0f);
    // Fading 0.8 to 0 over 1 s takes eight frames: 0.4 after four, 0.1 after seven, and 0 on the
    // eighth.
    Frames(4);
    EXPECT_NEAR(Source(2).volume(), 0.4f, 1e-6f);
    Frames(3);
    EXPECT_GT(Source(2).volume(), 0.0f);
    Frames(1);
    // The comparison is exact on purpose. A fade that stopped on the last interpolated value could
    // leave a faint residue instead of silence.
    EXPECT_EQ(Source(2).volume(), 0.0f);
    EXPECT_FLOAT_EQ(m_manager->GetChannel(2)->GetVolume(), 1.0f); // the base volume is not faded

    Zorbel::SetChannelVolume(2, 0.7f);
    EXPECT_FLOAT_EQ(Source(2).volume(), 0.7f);
    // A duration of zero is applied within the call, with no frame stepped and no division by the
    // duration to go wrong.
    Zorbel::SetChannelVolumeInTime(2, 0.2f, 0.0f);
    EXPECT_FLOAT_EQ(Source(2).volume(), 0.2f);
}

TEST_F(AudioManagerVolume, FadesOutliveASceneLoad) {
    Source(1).SetVolume(1.0f);
    Zorbel::SetChannelVolumeInTime(1, 0.5f, 0.5f);
    // The two stubs accept any scene name and build an empty scene, so the load needs no content
    // file.
    m_world->SetSceneLoadableQuery([](const std::string&) { return true; });
    m_world->SetSceneBuilder([](const std::string&, engine::Scene&, std::string&) { return true; });
    m_world->LoadSceneAsync("Next", engine::LoadSceneMode::Single);
    Frames(6);
    // This proves that the old scene really went. Without it the fade check could pass although no
    // load had taken place.
    ASSERT_EQ(m_world->GetSceneByName("Test"), nullptr);
    EXPECT_FLOAT_EQ(Source(1).volume(), 0.5f);
}

TEST_F(AudioManagerVolume, TimedPauseThenTimedUnpauseComesBackToTheBaseVolume) {
    ZBAudio::AudioChannel* music = m_manager->GetChannel(1);
    music->SetVolume(0.6f);
    Zorbel::PlayMusic(audiotest::Ref("Tune", 30.0), 0, true, true);
    // The paused flag changes at once, but the source is paused when the 0.5 s fade ends, after
    // four frames. The eight stepped here leave room to spare.
    m_manager->PauseChannel(1, 0.5f);
    EXPECT_TRUE(music->GetChannelPaused());
    Frames(8);
    EXPECT_EQ(Source(1).volume(), 0.0f);
    EXPECT_TRUE(Source(1).isPaused());
    EXPECT_FALSE(Source(1).isPlaying());

    // The source has to run again before the volume rises, or the fade-in would be unheard. The
    // fade aims at the channel's base volume of 0.6, because the source's own volume is 0 by now.
    m_manager->UnpauseChannel(1, 0.5f);
    EXPECT_FALSE(music->GetChannelPaused());
    EXPECT_TRUE(Source(1).isPlaying());
    Frames(8);
    EXPECT_FLOAT_EQ(Source(1).volume(), 0.6f);
    EXPECT_TRUE(Source(1).isPlaying());
}

TEST_F(AudioManagerVolume, PausesAndResumesAtOnceWithoutATime) {
    Zorbel::PlayMusic(audiotest::Ref("Tune", 30.0));
    m_manager->PauseChannel(1, 0.0f);
    EXPECT_TRUE(Source(1).isPaused());
    // An instant pause leaves the volume alone, so an instant unpause has nothing to restore.
    EXPECT_FLOAT_EQ(Source(1).volume(), 1.0f);
    m_manager->UnpauseChannel(1, 0.0f);
    EXPECT_TRUE(Source(1).isPlaying());
}

TEST_F(AudioManagerVolume, ATimedUnpauseResumesASourcePausedAtOnce) {
    ZBAudio::AudioChannel* music = m_manager->GetChannel(1);
    Zorbel::PlayMusic(audiotest::Ref("Tune", 30.0));
    // The pause took no fade, so the source is paused with its volume still at 1. The timed
    // unpause must resume it all the same and not rely on an earlier fade-out.
    music->Pause(0.0f);
    music->Unpause(0.5f);
    Frames(8);
    EXPECT_TRUE(Source(1).isPlaying());
    EXPECT_FLOAT_EQ(Source(1).volume(), 1.0f);
}

TEST_F(AudioManagerVolume, AnInstantRequestEndsTheRunningPauseFade) {
    ZBAudio::AudioChannel* music = m_manager->GetChannel(1);
    Zorbel::PlayMusic(audiotest::Ref("Tune", 30.0));
    music->Pause(1.0f);
    Frames(2);
    // The pause fade would end on frame 8 and pause the source then. The unpause comes on frame 2,
    // and the 20 frames after it run well past that point, so a fade left alive would show.
    music->Unpause(0.0f);
    Frames(20);
    EXPECT_TRUE(Source(1).isPlaying());
    EXPECT_FALSE(music->GetChannelPaused());
}

TEST_F(AudioManagerContent, SoundListNamesTheGeneratedSounds) {
    const ZBAudio::AudioSoundList* list = engine::Resources::Load<ZBAudio::AudioSoundList>("Audio/SoundList");
    ASSERT_NE(list, nullptr);
    // A new sound in the list has to be added here by hand, or a missing clip for it goes
    // unnoticed.
    const ZBAudio::AudioClipReference* entries[] = {&list->Example,
                                                    &list->ButtonPositive,
                                                    &list->ButtonNegative,
                                                    &list->AutoButton,
                                                    &list->UpgradeButton,
                                                    &list->Talk,
                                                    &list->NewRecord,
                                                    &list->PrizeBoxCoins,
                                                    &list->PrizeBoxTopReward,
                                                    &list->PrizeBoxKeyUnlocked,
                                                    &list->ProgressRewardTargetHit,
                                                    &list->MusicMain,
                                                    &list->MusicMenu,
                                                    &list->ButtonTap,
                                                    &list->LaserHum,
                                                    &list->SpeedLockTick,
                                                    &list->PoliceSiren,
                                                    &list->TyreSkid,
                                                    &list->SpikePop,
                                                    &list->CrashHit,
                                                    &list->RightCall,
                                                    &list->WrongCall,
                                                    &list->DayFanfare};
    for (const ZBAudio::AudioClipReference* entry : entries) {
        ASSERT_NE(entry->audioClip, nullptr);
        EXPECT_GT(entry->audioClip->Length(), 0.0f);
        EXPECT_GT(entry->volume, 0.0f);
        EXPECT_LE(entry->volume, 1.0f);
    }
    // Field names and clip names differ on purpose of the list, so a few pairs are pinned to catch
    // entries wired to the wrong sound.
    EXPECT_EQ(list->ButtonPositive.audioClip->Name(), "ButtonClick");
    EXPECT_EQ(list->MusicMain.audioClip->Name(), "MusicGame");
    EXPECT_EQ(list->MusicMenu.audioClip->Name(), "MusicStart");
    EXPECT_EQ(list->PoliceSiren.audioClip->Name(), "SirenWail");
    // The same file is decoded once and shared.
    EXPECT_EQ(list->ButtonPositive.audioClip, list->Example.audioClip);

    // The manager hands out the delegate's list.
    m_interface->m_audioSoundList = list;
    // The fixture's manager was initialised before the list was set on the interface, so a second
    // one is initialised afterwards.
    AudioManager manager;
    manager.Initialise(m_interface);
    EXPECT_EQ(manager.AudioSoundList(), list);
}

TEST_F(AudioManagerContent, ClipAndMixerPathsStayInsideTheContentFolder) {
    // Refused here are climbing out at the start or in the middle, an absolute path, a backslash
    // and a path that ends in a slash. The mixer loader must refuse the same set.
    for (const char* path :
         {"../Audio/ButtonClick", "/etc/passwd", "Audio/../../x", "Audio\\ButtonClick", "", "Audio/"}) {
        std::string error;
        EXPECT_EQ(ZBAudio::AudioAssets::LoadClip(path, error), nullptr) << path;
        EXPECT_NE(error.find("not a resource path"), std::string::npos) << path;
        EXPECT_EQ(ZBAudio::AudioOutput::LoadMixer(path), nullptr) << path;
    }
    std::string error;
    // A well-formed path without a file behind it also gives null, but the message then names the
    // path so that the missing asset can be found.
    EXPECT_EQ(ZBAudio::AudioAssets::LoadClip("Audio/NoSuchSound", error), nullptr);
    EXPECT_NE(error.find("Audio/NoSuchSound"), std::string::npos);
    EXPECT_NE(ZBAudio::AudioAssets::LoadClip("Audio/Siren", error), nullptr);
    // The temporary pointer from LoadClip lives until the end of the full expression, so the raw
    // pointer stays valid while PathOf looks it up.
    EXPECT_EQ(ZBAudio::AudioAssets::PathOf(ZBAudio::AudioAssets::LoadClip("Audio/Siren", error).get()), "Audio/Siren");
}
