/*
 * Forwards playback calls to one device voice while keeping its own copy of the settings. Each
 * call first locks the weak reference to the system, so a source without a voice, or whose system
 * is gone, does nothing or reads as not playing. Setters store the value before they look for the
 * device, so even a detached source remembers it. Play then packs the stored settings into one
 * AudioVoicePlay and hands it over with the voice id. The voice has a single owner: moving passes
 * the id on, and Release gives it back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource(std::weak_ptr<AudioSystem> system, AudioVoiceId voice)
    : m_system(std::move(system)), m_voice(voice) {}

AudioSource::~AudioSource() {
    Release();
}

AudioSource::AudioSource(AudioSource&& other) noexcept
    : m_system(std::move(other.m_system)), m_voice(other.m_voice), m_clip(std::move(other.m_clip)),
      m_volume(other.m_volume), m_pitch(other.m_pitch), m_loop(other.m_loop), m_group(other.m_group) {
    // Without this reset the destructor of the moved-from source would destroy the voice that now
    // belongs to this one.
    other.m_voice = {};
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // Must come before m_system is overwritten: the old voice id means something only to the
        // device of the old system.
        Release();
        m_system = std::move(other.m_system);
        m_voice = other.m_voice;
        m_clip = std::move(other.m_clip);
        m_volume = other.m_volume;
        m_pitch = other.m_pitch;
        m_loop = other.m_loop;
        m_group = other.m_group;
        other.m_voice = {};
    }
    return *this;
}

void AudioSource::Release() {
    if (AudioDevice* device = Device()) {
        device->DestroyVoice(m_voice);
    }
    // A null id makes a second Release a no-op, since Device() then returns null.
    m_voice = {};
}

AudioDevice* AudioSource::Device() const {
    if (!m_voice) {
        return nullptr;
    }
    const std::shared_ptr<AudioSystem> system = m_system.lock();
    // The system keeps the device alive as long as it lives; callers use the pointer at once.
    return system ? &system->Device() : nullptr;
}

bool AudioSource::IsValid() const {
    return Device() != nullptr;
}

void AudioSource::SetVolume(float volume) {
    // The finite check comes first because std::clamp lets NaN through. So 1.5 becomes 1, -0.2
    // becomes 0, and NaN or infinity becomes silence.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (AudioDevice* device = Device()) {
        device->SetVolume(m_voice, m_volume);
    }
}

void AudioSource::SetPitch(float pitch) {
    // A non-finite pitch falls back to 1, the authored speed, rather than to either limit.
    m_pitch = std::isfinite(pitch) ? std::clamp(pitch, AudioDevice::MIN_PITCH, AudioDevice::MAX_PITCH) : 1.0f;
    if (AudioDevice* device = Device()) {
        device->SetPitch(m_voice, m_pitch);
    }
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (AudioDevice* device = Device()) {
        device->SetLooping(m_voice, loop);
    }
}

void AudioSource::SetGroup(int group) {
    m_group = group;
    // Locks the system itself instead of calling Device(), because the group's name has to come
    // from the mixer too.
    if (const std::shared_ptr<AudioSystem> system = m_system.lock(); system && m_voice) {
        system->Device().SetGroup(m_voice, group, system->GroupName(group));
    }
}

void AudioSource::Play(uint64_t delaySamples) {
    const std::shared_ptr<AudioSystem> system = m_system.lock();
    if (!system || !m_voice) {
        return;
    }
    AudioVoicePlay play;
    play.clip = m_clip;
    play.group = m_group;
    play.groupName = system->GroupName(m_group);
    play.volume = m_volume;
    play.pitch = m_pitch;
    play.loop = m_loop;
    // The cast makes this a floating-point division: at 48000 frames per second, 24000 frames give
    // 0.5 s, where integer division would give 0.
    play.delaySeconds = static_cast<double>(delaySamples) / system->Device().OutputSampleRate();
    system->Device().Play(m_voice, play);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    const std::shared_ptr<AudioSystem> system = m_system.lock();
    if (!system || !m_voice || !clip) {
        return;
    }
    AudioVoicePlay play;
    play.clip = clip;
    play.group = m_group;
    play.groupName = system->GroupName(m_group);
    // The scale is passed on as given, without m_volume, and m_loop is left out, so a looping
    // source does not hand its loop setting to its one-shots.
    play.volume = volumeScale;
    play.pitch = m_pitch;
    system->Device().PlayOneShot(play, m_voice);
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) {
        device->Stop(m_voice);
    }
}

void AudioSource::Pause() {
    if (AudioDevice* device = Device()) {
        device->SetPaused(m_voice, true);
    }
}

void AudioSource::UnPause() {
    if (AudioDevice* device = Device()) {
        device->SetPaused(m_voice, false);
    }
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* device = Device();
    return device != nullptr && device->IsPlaying(m_voice, true);
}

bool AudioSource::IsPaused() const {
    const AudioDevice* device = Device();
    return device != nullptr && device->IsPaused(m_voice);
}

float AudioSource::Time() const {
    const AudioDevice* device = Device();
    return device != nullptr ? static_cast<float>(device->Time(m_voice)) : 0.0f;
}

} // namespace engine
