#pragma once
// The hub's door to the audio manager: playback by channel (-1 plays a free one-shot, 1 music,
// 2 sound effects) and the player's music / sound-effect switches. Without the audio manager nothing
// plays, the sound list is null and both switches read as their default, on.

#include <cstdint>
#include <functional>

#include "framework/core/CoreServicesFwd.h"

namespace ZBCore {

class AudioAccess {
public:
    explicit AudioAccess(ZBAudio::AudioManager* audioManager);

    void PlaySFX(const ZBAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                 bool looping = false, std::function<void()> callback = {}, int channel = 2, float pitch = 1.0f);
    void PlayMusic(const ZBAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                   bool looping = false, std::function<void()> callback = {}, int channel = 1, float pitch = 1.0f);
    void PlayOneShotSFX(const ZBAudio::AudioClipReference& clip, float volume = 1.0f, int channel = 2,
                        float pitch = 1.0f);
    void SetChannelVolume(int channel, float volume) { SetChannelVolumeInTime(channel, volume, 0.0f); }
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void Stop(int channel);

    const ZBAudio::AudioSoundList* AudioSoundList() const;
    bool SFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);

    ZBAudio::AudioManager* GetAudioManager() const { return m_audioManager; }

private:
    ZBAudio::AudioManager* m_audioManager = nullptr;
};

} // namespace ZBCore
