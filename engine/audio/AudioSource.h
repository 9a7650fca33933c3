#pragma once
// A playable sound: a handle over one device voice plus its settings (clip, volume, pitch, loop, group).
// Settings apply at once to what is playing. Move-only; destroying it stops and frees the voice. Made by
// AudioSystem::CreateSource; a default-constructed or orphaned source (its system gone) does nothing
// and reads as not playing.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSystem;

class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    bool IsValid() const; // has a voice on a live system

    // The clip the next Play starts; changing it does not touch what already plays.
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    void SetVolume(float volume); // 0..1, clamped
    float Volume() const { return m_volume; }
    void SetPitch(float pitch); // AudioDevice::MIN_PITCH..MAX_PITCH, clamped; also the source's one-shots
    float Pitch() const { return m_pitch; }
    void SetLoop(bool loop);
    bool Loop() const { return m_loop; }
    // Output group by mixer index; AudioMixer::NO_GROUP goes straight to the output.
    void SetGroup(int group);
    int Group() const { return m_group; }

    // Starts the clip from the beginning after `delaySamples` frames of output (0: now). Restarts it if
    // it was playing; the source's one-shots go on. Without a clip nothing plays.
    void Play(uint64_t delaySamples = 0);
    // Plays `clip` once over whatever the source plays, at `volumeScale` (not multiplied by Volume()),
    // through the source's group and at its pitch; the one-shot follows later pitch, Pause and Stop.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();    // the clip and the source's one-shots
    void Pause();   // keeps the position; IsPlaying reads false until UnPause
    void UnPause(); // resumes a paused source; does nothing otherwise
    // Playing (or waiting out its delay), not paused; also while one of its one-shots plays.
    bool IsPlaying() const;
    bool IsPaused() const;
    float Time() const; // seconds into the clip
    AudioVoiceId Voice() const { return m_voice; }

private:
    friend class AudioSystem;
    AudioSource(std::weak_ptr<AudioSystem> system, AudioVoiceId voice);
    AudioDevice* Device() const;
    void Release();

    std::weak_ptr<AudioSystem> m_system;
    AudioVoiceId m_voice;
    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    int m_group = -1;
};

} // namespace engine
