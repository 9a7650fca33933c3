#pragma once
// The game's sound service. Every group of the authored mixer becomes a numbered channel (0 master,
// 1 music, 2 sound effects, in mixer order); a clip plays on a channel or, for any other number, as a
// free one-shot. Keeps the player's music and sound-effect switches in the save store ("Audio" bucket)
// and applies them by switching mixer snapshots. Made once by the start-up sequence and reached
// through the hub's audio access. Main thread only; fades and end timers run as per-frame routines.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioClipReference.h"
#include "framework/core/Audio/AudioSoundList.h"

namespace ZBAudio {

class AudioManager {
public:
    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;
    static constexpr const char* CHANNEL_NAME_FORMAT = "{0} Channel ({1})";

    // Supplies the mixer (the one of AudioOutput's sound output), the names of its four snapshots and the
    // sound list.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual engine::AudioMixer* GetAudioMixer() = 0;
        virtual std::string GetAllSnapshot() const = 0;
        virtual std::string GetNoneSnapshot() const = 0;
        virtual std::string GetMusicSnapshot() const = 0;
        virtual std::string GetSFXSnapshot() const = 0;
        virtual const AudioSoundList* GetAudioSoundList() const = 0;
    };

    AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Builds a channel per mixer group, loads the two switches and applies them. The delegate is asked
    // here only and need not outlive this call. Without a delegate (or mixer) there are no channels and
    // both switches stay on.
    void Initialise(IDelegate* del);

    bool MusicEnabled() const { return m_musicEnabled; }
    // Stores, applies and saves the switch (also when it already had that value).
    void SetMusicEnabled(bool enabled);
    bool SFXEnabled() const { return m_sfxEnabled; }
    void SetSFXEnabled(bool enabled);
    // Null without a delegate or when the delegate had none.
    const ZBAudio::AudioSoundList* AudioSoundList() const { return m_soundList; }
    // Switches at once to the snapshot of the two switches: all, music only, effects only or none.
    void UpdateChannels();
    void MuteForAds();
    void HandleAdStartedShow();
    void HandleAdShown(const std::string& placement);
    void HandleAdFailedShow();
    // Writes both switches into the save store (they reach disk with its next save).
    void SaveAudioSettings();

    // On a channel number (0 ≤ channel < channel count) the channel plays it (see AudioChannel::Play);
    // any other number plays a free one-shot.
    void Play(const AudioClipReference& clipRef, int channel, uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch);
    // Once, straight to the output at full volume: the reference's volume and `position` are not used
    // (the game's sound is not positional), and no mixer group applies, so the snapshots do not mute it.
    void PlayClipAtPoint(const AudioClipReference& clip, glm::vec3 position);
    // Other numbers are ignored.
    void Stop(int channel);
    void SetLooping(int channel, bool looping);

    // Out-of-range numbers log an error and answer null / do nothing.
    AudioChannel* GetChannel(int channel) const;
    AudioSourceComponent* GetAudioSourceForChannel(int channel) const;
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }
    // Fades the channel source's volume (not its base volume) linearly to `volume` over `time` seconds
    // of real time; `time` ≤ 0 sets it at once. A new fade does not stop an older one on the channel.
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void PauseChannel(int channel, float time);
    void UnpauseChannel(int channel, float time);

private:
    static engine::Routine FadeVolume(engine::Ref<AudioSourceComponent> source, float volume, float time);
    bool IsChannel(int channel) const { return channel >= 0 && channel < ChannelCount(); }
    void TransitionTo(const std::string& snapshot);
    void RecordToggle(const char* system, bool enabled);

    // Keeps the sound output, and with it the mixer the snapshots switch, alive as long as the channels.
    std::shared_ptr<engine::AudioSystem> m_output;
    engine::AudioMixer* m_mixer = nullptr;
    std::string m_allSnapshot;
    std::string m_noneSnapshot;
    std::string m_musicSnapshot;
    std::string m_sfxSnapshot;
    const ZBAudio::AudioSoundList* m_soundList = nullptr;
    std::vector<engine::Ref<AudioChannel>> m_channels;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
};

} // namespace ZBAudio
