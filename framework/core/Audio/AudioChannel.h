#pragma once
// One playback channel of the audio manager: a component that owns one audio source routed to one
// mixer group. Plays a clip at the clip's volume × the channel's base volume, calls the play's callback
// once the clip's length of game time has passed, plays one-shots over it, and pauses / resumes with
// optional fades. Made by AudioManager::Initialise on an object kept across scene loads.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/core/Audio/AudioClipReference.h"
#include "framework/core/Audio/AudioSourceComponent.h"

namespace ZBAudio {

class AudioChannel : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_baseVolume", &AudioChannel::m_baseVolume); }

    AudioChannel() = default;
    // A copy plays nothing: it gets its own source on Init and runs no timers or fades of the original.
    AudioChannel(const AudioChannel& other);
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Adds the audio source to this object and routes it to mixer group `mixerGroup`.
    void Init(int mixerGroup);

    // The channel's base volume (0..1): multiplies the volume of each clip played from now on, and is
    // what a timed un-pause fades back to. What already plays keeps its volume.
    void SetVolume(float volume) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }
    bool GetChannelPaused() const { return m_channelPaused; }
    void SetLooping(bool looping);

    // Plays `clipRef` (nothing without a clip). While the source plays and `force` is false nothing
    // changes. `delay` is in output samples; `callback` (may be empty) runs once when the clip's length
    // has passed in game time from now (the delay, pitch and looping do not count). A new play cancels
    // the timer of the play it replaces, so that play's end cannot fire the new callback early.
    void Play(const AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    // The clip once over whatever plays, at the clip's volume × `volume` (not the base volume), then the
    // source's pitch becomes `pitch` (which the one-shot follows).
    void PlayOneShot(const AudioClipReference& clipRef, float volume, float pitch);
    void Stop();

    AudioSourceComponent* GetAudioSource() const { return m_audioSource.Get(); }
    int GetAudioMixerGroup() const { return m_audioMixerGroup; }

    // Pause / resume; with `time` (seconds of real time) above about 0 the volume fades to 0 (then the
    // source pauses) or back to the base volume. Each request replaces the fade of the one before.
    void Pause(float time);
    void Unpause(float time);

    float m_baseVolume = 1.0f;

private:
    engine::Routine EndTimer(float seconds);
    engine::Routine PauseFade(float targetVolume, float time);
    void StopPauseFade();

    engine::Ref<AudioSourceComponent> m_audioSource;
    std::function<void()> m_callback;
    int m_audioMixerGroup = -1;
    bool m_channelPaused = false;
    engine::RoutineHandle m_pauseFn;
    engine::RoutineHandle m_endTimer;
};

} // namespace ZBAudio
