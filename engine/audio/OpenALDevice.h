#pragma once
// Real sound output through OpenAL Soft. One OpenAL source per voice slot, one buffer per clip
// (uploaded on first play, freed once no one holds the clip). Sources are head-relative at the
// origin: the game's sound is not positional.
//
// Implemented features:
//  [x] dedicated and pooled one-shot voices, oldest one-shot stolen
//  [x] gain (volume × group gain), pitch, looping, pause / resume, delayed start (frame accuracy)
//  [x] playback position (AL_SEC_OFFSET), natural end noticed in Update
//  [x] buffers cached per clip, mono and stereo 16-bit
//  [ ] 3-D positions, doppler, effects (reverb, filters)
//  [ ] sample-accurate delays (a delay starts on the first Update after it has run out)
//  [ ] streaming of long clips (every clip is one buffer)

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenALDevice final : public AudioDevice {
public:
    // Opens the named output (empty: the system default). Null, with a warning naming the cause, when
    // there is no device or no context; the caller falls back to the null device.
    static std::unique_ptr<OpenALDevice> Open(const std::string& deviceName = {});
    ~OpenALDevice() override;

    const char* Name() const override { return "OpenAL"; }
    int OutputSampleRate() const override { return m_outputRate; }
    const std::string& DeviceName() const { return m_deviceName; }
    size_t CachedBuffers() const { return m_buffers.size(); }

protected:
    bool BackendCreateSlot(size_t slot) override;
    void BackendStart(size_t slot, const Voice& voice) override;
    void BackendStop(size_t slot) override;
    void BackendPause(size_t slot, bool paused) override;
    void BackendSetGain(size_t slot, float gain) override;
    void BackendSetPitch(size_t slot, float pitch) override;
    void BackendSetLooping(size_t slot, bool loop) override;
    bool BackendEnded(size_t slot) const override;
    double BackendTime(size_t slot) const override;
    void BackendAdvance(double dt) override;

private:
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned int buffer = 0;
    };

    OpenALDevice() = default;
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void PurgeBuffers();

    void* m_device = nullptr;  // ALCdevice*
    void* m_context = nullptr; // ALCcontext*
    std::string m_deviceName;
    int m_outputRate = 44100;
    std::vector<unsigned int> m_sources; // by slot
    std::unordered_map<const AudioClip*, CachedBuffer> m_buffers;
};

} // namespace engine
