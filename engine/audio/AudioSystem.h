#pragma once
// The sound service of the engine: one output device and one mixer. Sources and one-shots play through
// it; Update (once per frame, unscaled time) advances mixer transitions, hands the group gains to the
// device and lets the device notice ended voices. Created once at start-up; must outlive nothing —
// sources made from it hold it weakly and go quiet when it is gone. Main thread only.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {

class NullAudioDevice;

enum class AudioBackend : int32_t {
    Auto = 0,   // OpenAL, or the null device with a warning when no output opens
    OpenAL = 1, // same as Auto: never fails, falls back the same way
    Null = 2,   // headless: nothing is heard, everything is recorded
};

class AudioSystem : public std::enable_shared_from_this<AudioSystem> {
public:
    // Never null: when OpenAL cannot open `deviceName` (empty: the default output), logs a warning and
    // uses the null device.
    static std::shared_ptr<AudioSystem> Create(AudioBackend backend = AudioBackend::Auto,
                                               const std::string& deviceName = {});
    static std::shared_ptr<AudioSystem> Create(std::unique_ptr<AudioDevice> device);

    AudioDevice& Device() { return *m_device; }
    const AudioDevice& Device() const { return *m_device; }
    // The null device when that is what plays (tests read its record), else null.
    NullAudioDevice* Recorder();

    // Replace the mixer before creating sources: sources name their group by index.
    AudioMixer& Mixer() { return m_mixer; }
    const AudioMixer& Mixer() const { return m_mixer; }
    void SetMixer(AudioMixer mixer);

    // A source with its own voice. Detached (every call a no-op) when no voice is left.
    AudioSource CreateSource();

    // Plays `clip` once on a pooled voice through `group` (AudioMixer::NO_GROUP: straight to the
    // output). A null clip plays nothing and returns a null id. The oldest one-shot is stolen when
    // AudioDevice::ONE_SHOT_VOICES are playing.
    AudioVoiceId PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f,
                             int group = AudioMixer::NO_GROUP, float pitch = 1.0f);

    // Once per frame with the unscaled frame time in seconds.
    void Update(double unscaledDt);

    std::string GroupName(int group) const;

private:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    void PushGains();

    std::unique_ptr<AudioDevice> m_device;
    AudioMixer m_mixer;
};

} // namespace engine
