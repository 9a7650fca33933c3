/*
 * Joins one output device to one mixer and gives out sources that play through both. Each Update
 * moves the mixer on, sends the resulting gain of every group to the device, and then updates the
 * device. Group indexes become names here, so that a play request carries both.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/log/Log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : m_device(std::move(device)) {}

std::shared_ptr<AudioSystem> AudioSystem::Create(AudioBackend backend, const std::string& deviceName) {
    std::unique_ptr<AudioDevice> device;
    if (backend != AudioBackend::Null) {
        device = OpenALDevice::Open(deviceName);
        if (!device) {
            Log::Warning("Audio: no sound device; continuing without sound");
        }
    }
    // Reached with no device both when Null was asked for and when OpenAL failed to open, so the
    // two cases share one fallback.
    if (!device) {
        device = std::make_unique<NullAudioDevice>();
    }
    return Create(std::move(device));
}

std::shared_ptr<AudioSystem> AudioSystem::Create(std::unique_ptr<AudioDevice> device) {
    if (!device) {
        device = std::make_unique<NullAudioDevice>();
    }
    // std::make_shared cannot reach the private constructor. Shared ownership is required, as
    // CreateSource relies on weak_from_this.
    return std::shared_ptr<AudioSystem>(new AudioSystem(std::move(device)));
}

NullAudioDevice* AudioSystem::Recorder() {
    // The cast holds only as long as NullAudioDevice is the one class whose IsNull returns true.
    return m_device->IsNull() ? static_cast<NullAudioDevice*>(m_device.get()) : nullptr;
}

void AudioSystem::SetMixer(AudioMixer mixer) {
    m_mixer = std::move(mixer);
    // Pushed at once so that the device does not keep the old mixer's gains until the next Update.
    PushGains();
}

AudioSource AudioSystem::CreateSource() {
    const AudioVoiceId voice = m_device->CreateVoice();
    if (!voice) {
        return AudioSource();
    }
    return AudioSource(weak_from_this(), voice);
}

AudioVoiceId AudioSystem::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, int group,
                                      float pitch) {
    if (!clip) {
        return {};
    }
    AudioVoicePlay play;
    play.clip = clip;
    play.group = group;
    play.groupName = GroupName(group);
    play.volume = volume;
    play.pitch = pitch;
    return m_device->PlayOneShot(play);
}

void AudioSystem::Update(double unscaledDt) {
    // Runs before PushGains so that the device gets this frame's fade volumes, not the last
    // frame's.
    m_mixer.Update(static_cast<float>(unscaledDt));
    PushGains();
    m_device->Update(unscaledDt);
}

std::string AudioSystem::GroupName(int group) const {
    // The range check also catches NO_GROUP, which gives an empty name instead of reaching the
    // assert in Group().
    return group >= 0 && group < m_mixer.GroupCount() ? m_mixer.Group(group).name : std::string();
}

void AudioSystem::PushGains() {
    const std::vector<float> gains = m_mixer.EffectiveGains();
    m_device->SetGroupGains(gains);
}

} // namespace engine
