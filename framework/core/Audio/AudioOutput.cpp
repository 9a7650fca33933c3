/*
 * Holds the single output and remembers which mixer file it carries. Access goes through System(),
 * which makes an output when there is none, so loading a mixer and the frame step need no set-up
 * order. Replacing the output forgets the path, so the next LoadMixer reads the file again.
 */
#include "framework/core/Audio/AudioOutput.h"

#include <fmt/format.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "framework/core/Audio/AudioAssets.h"
#include "framework/core/Log/Debugger.h"

namespace ZBAudio {
namespace {

struct OutputState {
    std::shared_ptr<engine::AudioSystem> system;
    std::string mixerPath; // the mixer file loaded into `system`
};

OutputState& State() {
    static OutputState s_state;
    return s_state;
}

} // namespace

const std::shared_ptr<engine::AudioSystem>& AudioOutput::System() {
    OutputState& state = State();
    if (!state.system) {
        state.system = engine::AudioSystem::Create(engine::Application::isHeadless() ? engine::AudioBackend::Null
                                                                                     : engine::AudioBackend::Auto);
        state.mixerPath.clear();
    }
    return state.system;
}

// Drops only this reference: an AudioManager holding the old output keeps it alive, but the frame
// step no longer advances it.
void AudioOutput::SetSystem(std::shared_ptr<engine::AudioSystem> system) {
    State().system = std::move(system);
    State().mixerPath.clear();
}

engine::NullAudioDevice* AudioOutput::Recorder() {
    return System()->Recorder();
}

engine::AudioMixer* AudioOutput::LoadMixer(const std::string& path) {
    const std::shared_ptr<engine::AudioSystem>& system = System();
    // An empty path must not match here, because mixerPath is also empty while nothing is loaded.
    if (!path.empty() && State().mixerPath == path) {
        return &system->Mixer();
    }
    std::string error;
    const std::optional<std::filesystem::path> file =
        AudioAssets::ResourceFile(path, AudioAssets::MIXER_EXTENSION, error);
    if (!file) {
        ZB_LOG_ERROR(ZBCore::LogSystem::AUDIO, "Audio mixer: {}", error);
        return nullptr;
    }
    std::optional<engine::AudioMixer> mixer = engine::AudioMixer::Load(file->string());
    if (!mixer) {
        return nullptr; // the mixer loader has logged what is wrong with the file
    }
    system->SetMixer(std::move(*mixer));
    // Recorded only after success, so a failed load is tried again on the next call.
    State().mixerPath = path;
    return &system->Mixer();
}

void AudioOutput::Install(engine::World& world) {
    // Looks the output up every frame instead of capturing it, so a replacement is picked up.
    world.AddSystem(engine::FramePhase::PostLateUpdate,
                    [] { System()->Update(static_cast<double>(engine::Time::unscaledDeltaTime())); });
}

} // namespace ZBAudio
