#include "app/Runner.h"

#include "debugmenu/DebugMenuRegistration.h"
#include "engine/anim/Animation.h"
#include "engine/camera/CameraSystem.h"
#include "engine/nav/Nav.h"
#include "engine/net/HttpClient.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "framework/core/Audio/AudioOutput.h"
#include "framework/core/CoreRegistration.h"
#include "framework/gameplay/GameplayRegistration.h"
#include "game/GameRegistration.h"
#include "game/content/ContentChecks.h"
#include "game/GameplayEvents.h"
#include "ghosts/GhostEvents.h"
#include "ghosts/GhostsRegistration.h"
#include "ui/UIRegistration.h"

namespace app {

void RegisterAllTypes() {
    // One call per layer, lowest first; the game's own types join as their modules land.
    engine::SceneRenderer::RegisterTypes();
    engine::UI::RegisterTypes();
    engine::Animation::RegisterTypes();
    engine::CameraSystem::RegisterTypes();
    engine::Physics::RegisterTypes();
    engine::Nav::RegisterTypes();
    engine::Particles::RegisterTypes();
    ZBCore::RegisterCoreTypes();
    ZBGameplay::RegisterGameplayTypes();
    ZBGameplay::RegisterGhostsTypes();
    RegisterGameTypes();
    ZBDebug::DebugMenu::RegisterDebugMenuTypes();
    RegisterUITypes();
    // After every record type: the checks the content loader runs on the game's records.
    RegisterContentChecks();
}

void InstallSystems(engine::World& world) {
    // Each module that runs once per frame adds its systems here.
    engine::net::HttpClient::Install(world);  // completions land before the frame's updates
    engine::UI::Install(world);
    engine::Physics::Install(world);
    engine::Animation::Install(world);
    engine::Nav::Install(world);  // after the animators, before the tweens
    engine::Tween::Install(world);
    engine::CameraSystem::Install(world);
    engine::Particles::Install(world);
    ZBAudio::AudioOutput::Install(world);
    // The ghost layer sits below the game and hears the game's restart through its own event.
    static bool s_relayed = false;
    if (!s_relayed) {
        s_relayed = true;
        GameplayEvents::RestartedGame.Subscribe(&ZBGameplay::GhostEvents::SendRestartedGame);
    }
}

} // namespace app
