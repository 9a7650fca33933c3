#pragma once
// The program's one sound output (engine::AudioSystem): the null device in headless runs, OpenAL in
// windowed ones (falling back to the null device when no output opens). Made on first use and kept for
// the process; Install adds the per-frame step that advances it on real time, after LateUpdate, so
// mixer transitions and ended voices move on while the game is paused. Main thread only.

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
class World;
}

namespace ZBAudio {

class AudioOutput {
public:
    // Never null. The backend is chosen at the first call from engine::Application::isHeadless().
    static const std::shared_ptr<engine::AudioSystem>& System();
    // Replaces the output (tests put a null device here); null drops it, the next System() makes one.
    static void SetSystem(std::shared_ptr<engine::AudioSystem> system);
    // The null device's record when that is what plays; null otherwise.
    static engine::NullAudioDevice* Recorder();

    // The output's mixer after loading the mixer file at resource path `path` into it ("Audio/Mixer").
    // A path already loaded into this output is not read again. Null (error logged) when the file is
    // missing or malformed; the output then keeps the mixer it had.
    static engine::AudioMixer* LoadMixer(const std::string& path);

    // Adds the per-frame step to `world`.
    static void Install(engine::World& world);
};

} // namespace ZBAudio
