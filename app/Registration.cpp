#include "app/Runner.h"

#include "engine/render/MeshRenderer.h"
#include "framework/core/Audio/AudioOutput.h"
#include "framework/core/Audio/AudioRegistration.h"
#include "framework/core/Haptics/HapticsRegistration.h"

namespace app {

void RegisterAllTypes() {
    engine::SceneRenderer::RegisterTypes();
    ZBAudio::RegisterAudioTypes();
    ZBHaptics::Haptics::RegisterHapticsTypes();
}

void InstallSystems(engine::World& world) {
    // Each module that runs once per frame adds its systems here.
    ZBAudio::AudioOutput::Install(world);
}

}  // namespace app
