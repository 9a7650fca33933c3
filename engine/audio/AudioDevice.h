#pragma once
// The sound output behind the mixer: a table of voices (one playing clip each) addressed by
// generation-checked ids. Dedicated voices back audio sources; pooled one-shot voices are made by
// PlayOneShot, freed when they end, and the oldest is stolen when the pool is full. Backends (OpenAL,
// null) only start, stop and poll; the bookkeeping (delays, pool, gains from the mixer, the record of
// plays) lives here, so both behave the same. Main thread only; Update once per frame, real time.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Index is slot + 1 so that a zero id is null; a freed slot bumps its generation, so a stale id reads
// as a voice that is not playing and every call on it does nothing.
struct AudioVoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const AudioVoiceId&) const = default;
};

// What to play on a voice. `volume` is the caller's 0..1 volume before the mixer; the device multiplies it
// by the gain of `group` (set with SetGroupGains). `groupName` is only for the record and debugging.
struct AudioVoicePlay {
    std::shared_ptr<const AudioClip> clip;
    int group = -1; // mixer group index; -1 = straight to the output at gain 1
    std::string groupName;
    float volume = 1.0f; // clamped to 0..1
    float pitch = 1.0f;  // playback rate; clamped to MIN_PITCH..MAX_PITCH (no reverse playback)
    bool loop = false;
    double delaySeconds = 0.0; // real time before the voice starts
};

enum class AudioEventKind : int32_t { Play = 0, OneShot = 1, Stop = 2 };

// One entry of the play record: every Play, PlayOneShot and explicit (or stealing) Stop.
struct AudioPlayRecord {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip; // clip name; empty when the voice had none
    std::string group;
    float volume = 1.0f; // as asked, before the mixer
    float gain = 1.0f;   // what reached the output at that moment: volume × group gain
    float pitch = 1.0f;
    bool loop = false;
    double delaySeconds = 0.0;
    double time = 0.0; // device clock (sum of Update steps) when it happened
};

class AudioDevice {
public:
    static constexpr int ONE_SHOT_VOICES = 32; // pooled one-shots alive at once; the oldest is stolen beyond
    static constexpr int MAX_VOICES = 200;     // dedicated plus pooled; OpenAL Soft offers 255 sources
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.0f;

    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual const char* Name() const = 0;         // "OpenAL", "Null"
    virtual int OutputSampleRate() const = 0;     // frames per second of the output (delays count in these)
    virtual bool IsNull() const { return false; } // true when nothing is heard

    // A voice for an audio source; stays until DestroyVoice. Null (with an error) when none is left.
    AudioVoiceId CreateVoice();
    void DestroyVoice(AudioVoiceId voice);

    // Starts `play` on a dedicated voice from the beginning, replacing what it played (its one-shots go on).
    void Play(AudioVoiceId voice, const AudioVoicePlay& play);
    // Plays a clip once on a pooled voice; null when the clip is missing. With an `owner` voice the one-shot
    // follows that voice's pitch, pause and stop (an audio source's own one-shots), not its volume.
    AudioVoiceId PlayOneShot(const AudioVoicePlay& play, AudioVoiceId owner = {});

    void Stop(AudioVoiceId voice);                   // also stops the voice's own one-shots
    void SetPaused(AudioVoiceId voice, bool paused); // also pauses / resumes its one-shots
    void SetVolume(AudioVoiceId voice, float volume);
    void SetPitch(AudioVoiceId voice, float pitch); // also its one-shots
    void SetLooping(AudioVoiceId voice, bool loop);
    void SetGroup(AudioVoiceId voice, int group, std::string groupName);

    // Started (or waiting out its delay) and not paused, not ended. With `includeOneShots`, also true
    // while one of the voice's own one-shots plays.
    bool IsPlaying(AudioVoiceId voice, bool includeOneShots = false) const;
    bool IsPaused(AudioVoiceId voice) const;
    double Time(AudioVoiceId voice) const; // playback position in seconds; 0 before the start
    float Gain(AudioVoiceId voice) const;  // volume × group gain as sent to the output

    // Gain of each mixer group by index (effective, along the path to the root). Applied at once.
    void SetGroupGains(std::span<const float> gains);

    // Advances delays, notices ended voices and frees finished one-shots. `dt` is unscaled seconds.
    void Update(double dt);

    double Clock() const { return m_clock; }
    int PlayingOneShots() const; // pooled voices in use

protected:
    AudioDevice() = default;

    struct Voice {
        uint32_t generation = 1;
        bool used = false;
        bool oneShot = false;
        bool started = false; // the backend is playing or paused it
        bool delayed = false; // waiting out `delayLeft` before the start
        bool paused = false;
        double delayLeft = 0.0;
        AudioVoiceId owner;
        AudioVoicePlay play;
        float gain = 1.0f;
        uint64_t serial = 0; // start order, for stealing the oldest one-shot
    };

    // Backend hooks, by slot index. A slot keeps its backend object across reuse.
    virtual bool BackendCreateSlot(size_t slot) = 0;
    virtual void BackendStart(size_t slot, const Voice& voice) = 0;
    virtual void BackendStop(size_t slot) = 0;
    virtual void BackendPause(size_t slot, bool paused) = 0;
    virtual void BackendSetGain(size_t slot, float gain) = 0;
    virtual void BackendSetPitch(size_t slot, float pitch) = 0;
    virtual void BackendSetLooping(size_t slot, bool loop) = 0;
    virtual bool BackendEnded(size_t slot) const = 0; // playback ran out by itself
    virtual double BackendTime(size_t slot) const = 0;
    virtual void BackendAdvance(double /*dt*/) {}
    virtual void Record(const AudioPlayRecord& /*record*/) {}

    // For backends that must release their objects before the device goes (OpenAL's context).
    void StopAllVoices();

private:
    Voice* Find(AudioVoiceId voice);
    const Voice* Find(AudioVoiceId voice) const;
    AudioVoiceId Allocate(bool oneShot);
    void Release(size_t slot);
    void Start(size_t slot);
    void StopSlot(size_t slot, bool record);
    void Begin(size_t slot, const AudioVoicePlay& play, AudioEventKind kind);
    float GroupGain(int group) const;
    AudioVoiceId IdOf(size_t slot) const;

    std::vector<Voice> m_voices;
    std::vector<float> m_groupGains;
    double m_clock = 0.0;
    uint64_t m_serial = 0;
};

} // namespace engine
