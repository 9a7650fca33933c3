#pragma once
// A sound source placed on an object: one voice of the program's sound output (AudioOutput) with its
// clip, volume (0..1), pitch, loop and mixer group. The voice is made on first use and freed with the
// component. A copy (Instantiate) gets its own voice with the same settings and plays nothing.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace ZBAudio {

class AudioSourceComponent : public engine::Component {
public:
    AudioSourceComponent() = default;
    AudioSourceComponent(const AudioSourceComponent& other);
    AudioSourceComponent& operator=(const AudioSourceComponent&) = delete;

    void SetClip(std::shared_ptr<const engine::AudioClip> clip);
    const std::shared_ptr<const engine::AudioClip>& clip() const;
    void SetVolume(float volume);
    float volume() const;
    void SetPitch(float pitch);
    float pitch() const;
    void SetLoop(bool loop);
    bool loop() const;
    // Mixer group index of the output's mixer; engine::AudioMixer::NO_GROUP goes straight out.
    void SetOutputAudioMixerGroup(int group);
    int outputAudioMixerGroup() const;

    // Starts the clip after `delaySamples` output frames (0: now), restarting it when it played.
    void Play(uint64_t delaySamples = 0);
    // `clip` once over what plays, at `volumeScale`, following this source's pitch, pause and stop.
    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // Playing or waiting out its delay, not paused; also while one of its one-shots plays.
    bool isPlaying() const;
    bool isPaused() const;

    void OnDestroy() override;

private:
    engine::AudioSource& Source();

    engine::AudioSource m_source;
    bool m_made = false;
};

} // namespace ZBAudio
