/*
 * Routes play requests to mixer-group channels and turns the two player switches into mixer
 * snapshots. Initialise comes first: until it has run there are no channels, and plays go straight
 * to the output. The switches and the ad handlers meet in TransitionTo, so muting acts on the
 * mixer and leaves clips and source volumes alone. Timed volume changes run as routines on a
 * shared host, because this class is not a component and cannot start its own.
 */
#include "framework/core/Audio/AudioManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Check.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "framework/analytics/Schemas/PlayerInteractionSchema.h"
#include "framework/core/Audio/AudioOutput.h"
#include "framework/core/Log/Debugger.h"
#include "framework/core/SaveData/BucketAudio.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Utils/CoroutineHelper.h"

namespace ZBAudio {

using ZBCore::SaveData::BucketAudio;

namespace {

// A clip's name as one word for the log ("ButtonPositive"), "none" without a clip.
std::string ClipName(const AudioClipReference& clip) {
    return clip.audioClip ? clip.audioClip->Name() : std::string("none");
}

} // namespace

void AudioManager::Initialise(IDelegate* del) {
    if (del == nullptr) {
        return;
    }
    m_allSnapshot = del->GetAllSnapshot();
    m_noneSnapshot = del->GetNoneSnapshot();
    m_musicSnapshot = del->GetMusicSnapshot();
    m_sfxSnapshot = del->GetSFXSnapshot();
    // The names above are copied, but the list stays a borrowed pointer: it must outlive the
    // manager even though the delegate need not.
    m_soundList = del->GetAudioSoundList();

    // Taken before the mixer is requested, so the address check below compares against the very
    // output this manager keeps alive.
    m_output = AudioOutput::System();
    engine::AudioMixer* mixer = del->GetAudioMixer();
    if (mixer != nullptr && mixer != &m_output->Mixer()) {
        // Channels route by group index into the output's own mixer; another mixer's groups mean nothing there.
        ZB_LOG_ERROR(ZBCore::LogSystem::AUDIO,
                     "Audio manager: the delegate's mixer is not the sound output's; no channels");
        mixer = nullptr;
    }
    m_mixer = mixer;
    if (m_mixer != nullptr) {
        const std::vector<int> groups = m_mixer->FindMatchingGroups("");
        // The position i becomes the channel number callers use, while groups[i] is the mixer's
        // own index, used only for routing. A first group called "Master" gives an object named
        // "Master Channel (0)".
        for (size_t i = 0; i < groups.size(); ++i) {
            const std::string name = fmt::format(fmt::runtime(CHANNEL_NAME_FORMAT), m_mixer->Group(groups[i]).name, i);
            engine::GameObject* object = engine::GameObject::Create(name);
            // m_channels does not own the objects; if a scene load destroyed one, its number would
            // have no channel left to play on.
            engine::World::Current()->DontDestroyOnLoad(object);
            AudioChannel* channel = object->AddComponent<AudioChannel>();
            channel->Init(groups[i]);
            m_channels.emplace_back(channel);
        }
    }

    if (ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core()) {
        m_musicEnabled = core->GetBool(BucketAudio::MUSIC_ENABLED, true);
        m_sfxEnabled = core->GetBool(BucketAudio::SFX_ENABLED, true);
    }
    // Runs after the stored values are read, so the mixer starts in the snapshot that matches
    // them.
    UpdateChannels();
    ZB_LOG_DEBUG(ZBCore::LogSystem::AUDIO, "Initialise({}) music {} sfx {}", m_channels.size(), m_musicEnabled,
                 m_sfxEnabled);
}

// The field is set first because the next two calls read it, not the argument.
void AudioManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
    RecordToggle("Audio Music", enabled);
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
    RecordToggle("Audio SFX", enabled);
}

void AudioManager::RecordToggle(const char* system, bool enabled) {
    ZB_LOG_DEBUG(ZBCore::LogSystem::AUDIO, "{} toggled {}", system, enabled ? 1 : 0);
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->AddEvent(ZBAnalytics::Analytics::PlayerInteractionSchema(
            system, ZBAnalytics::Analytics::InteractionAction::TOGGLED, enabled ? 1 : 0));
    }
}

// With music off and effects on, this picks m_sfxSnapshot. It also ends an ad mute, since it works
// from the switches alone.
void AudioManager::UpdateChannels() {
    if (m_musicEnabled) {
        TransitionTo(m_sfxEnabled ? m_allSnapshot : m_musicSnapshot);
    } else {
        TransitionTo(m_sfxEnabled ? m_sfxSnapshot : m_noneSnapshot);
    }
}

// Without a mixer this does nothing, so the switches can still be changed and saved when there are
// no channels.
void AudioManager::TransitionTo(const std::string& snapshot) {
    if (m_mixer != nullptr) {
        m_mixer->TransitionTo(snapshot, 0.0f);
    }
}

// Leaves both switches untouched, so UpdateChannels can bring back the player's choice after the
// ad.
void AudioManager::MuteForAds() {
    TransitionTo(m_noneSnapshot);
}
void AudioManager::HandleAdStartedShow() {
    MuteForAds();
}
void AudioManager::HandleAdShown(const std::string& /*placement*/) {
    UpdateChannels();
}
// The mute may already be in place when a show fails; without this call the channels would stay
// silent.
void AudioManager::HandleAdFailedShow() {
    UpdateChannels();
}

void AudioManager::SaveAudioSettings() {
    if (ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core()) {
        core->SetBool(BucketAudio::MUSIC_ENABLED, m_musicEnabled);
        core->SetBool(BucketAudio::SFX_ENABLED, m_sfxEnabled);
        // A settings change is a checkpoint.
        core->SaveBucketData();
    }
}

void AudioManager::Play(const AudioClipReference& clipRef, int channel, uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    ZB_LOG_DEBUG(ZBCore::LogSystem::AUDIO, "Play({}) channel {}", ClipName(clipRef), channel);
    // Tested here instead of through GetChannel, which would log an error for CHANNEL_ONESHOT
    // (-1), a normal request. With three channels, 2 reaches a channel, while 3 and -1 both fall
    // through.
    if (AudioChannel* target = IsChannel(channel) ? m_channels[static_cast<size_t>(channel)].Get() : nullptr) {
        target->Play(clipRef, delay, force, looping, std::move(callback), pitch);
        return;
    }
    // Only the clip counts from here on: delay, looping and pitch do not apply, and the callback
    // is not run.
    PlayClipAtPoint(clipRef, glm::vec3(0.0f));
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch) {
    ZB_LOG_DEBUG(ZBCore::LogSystem::AUDIO, "PlayOneShot({}) channel {}", ClipName(clip), channel);
    if (AudioChannel* target = IsChannel(channel) ? m_channels[static_cast<size_t>(channel)].Get() : nullptr) {
        target->PlayOneShot(clip, volume, pitch);
        return;
    }
    PlayClipAtPoint(clip, glm::vec3(0.0f));
}

void AudioManager::PlayClipAtPoint(const AudioClipReference& clip, glm::vec3 /*position*/) {
    if (!clip.audioClip) {
        return;
    }
    // Asks for the shared output instead of m_output, which is still null before Initialise.
    AudioOutput::System()->PlayOneShot(clip.audioClip, 1.0f, engine::AudioMixer::NO_GROUP, 1.0f);
}

void AudioManager::Stop(int channel) {
    ZB_LOG_DEBUG(ZBCore::LogSystem::AUDIO, "Stop({})", channel);
    if (AudioChannel* target = IsChannel(channel) ? m_channels[static_cast<size_t>(channel)].Get() : nullptr) {
        target->Stop();
    }
}

void AudioManager::SetLooping(int channel, bool looping) {
    if (AudioChannel* target = GetChannel(channel)) {
        target->SetLooping(looping);
    }
}

// Null has two causes: a number out of range, which is logged, or a channel object that no longer
// exists, which is not.
AudioChannel* AudioManager::GetChannel(int channel) const {
    ENGINE_FAIL_COND_V(!IsChannel(channel), nullptr);
    return m_channels[static_cast<size_t>(channel)].Get();
}

AudioSourceComponent* AudioManager::GetAudioSourceForChannel(int channel) const {
    AudioChannel* target = GetChannel(channel);
    return target != nullptr ? target->GetAudioSource() : nullptr;
}

// The result lasts until the channel's next Play, which sets the volume afresh: after a fade to
// 0.2, a clip of volume 0.5 on a base volume of 1 plays at 0.5.
void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    AudioSourceComponent* source = GetAudioSourceForChannel(channel);
    if (source == nullptr) {
        return;
    }
    if (time <= 0.0f) {
        source->SetVolume(volume);
        return;
    }
    ZBCore::Utils::CoroutineHelper* host = ZBCore::Utils::CoroutineHelper::Instance();
    ENGINE_FAIL_COND(host == nullptr);
    host->StartRoutine(FadeVolume(source, volume, time));
}

// Takes a Ref instead of a raw pointer because the source may be destroyed between frames; it is
// tested again after each wait.
engine::Routine AudioManager::FadeVolume(engine::Ref<AudioSourceComponent> source, float volume, float time) {
    if (source.Get() == nullptr) {
        co_return;
    }
    const float startVolume = source->volume();
    float timer = 0.0f;
    while (timer < time) {
        co_await engine::NextFrame{};
        if (source.Get() == nullptr) {
            co_return;
        }
        // Real time: a fade asked for while the game is paused (time scale 0) still runs.
        timer += engine::Time::unscaledDeltaTime();
        // From 1 to 0 over 0.5 seconds, a first frame of 0.1 gives a ratio of 0.2 and a volume of
        // 0.8. The cap matters on the last frame: a timer of 0.55 would give 1.1 and overshoot.
        source->SetVolume(engine::Mathf::Lerp(startVolume, volume, std::min(timer / time, 1.0f)));
    }
    source->SetVolume(volume);
}

void AudioManager::PauseChannel(int channel, float time) {
    if (AudioChannel* target = GetChannel(channel)) {
        target->Pause(time);
    }
}

void AudioManager::UnpauseChannel(int channel, float time) {
    if (AudioChannel* target = GetChannel(channel)) {
        target->Unpause(time);
    }
}

} // namespace ZBAudio
