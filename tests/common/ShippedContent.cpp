/*
 * Bundles the set-up and reset steps shared by tests that run on the shipped content. Type
 * registration takes no world, while the systems are installed into the world passed in, so a test
 * that makes a new world installs them again. The reset touches only the two configuration
 * singletons and leaves the loaded records to engine::Resources.
 */
#include "tests/common/ShippedContent.h"

#include "game/content/AssetsConfig.h"
#include "game/content/GameplayConfig.h"

#include "debugmenu/DebugMenuRegistration.h"
#include "engine/anim/Animation.h"
#include "engine/camera/CameraSystem.h"
#include "engine/nav/Nav.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "game/content/AssetsConfig.h"
#include "game/content/GameplayConfig.h"
#include "tests/game/actors/RoadFixture.h"
#include "ui/UIRegistration.h"

namespace testing_common {

void RegisterShippedContentTypes() {
    engine::SceneRenderer::RegisterTypes();
    engine::Particles::RegisterTypes();
    actors_tests::RegisterRoadTypes();
    ZBDebug::DebugMenu::RegisterDebugMenuTypes();
    RegisterUITypes();
}

void InstallShippedSystems(engine::World& world) {
    // The runner's order (app/Registration.cpp), without the sound output.
    engine::UI::Install(world);
    engine::Physics::Install(world);
    engine::Animation::Install(world);
    engine::Nav::Install(world);
    engine::Tween::Install(world);
    engine::CameraSystem::Install(world);
    engine::Particles::Install(world);
}

void ForgetShippedConfig() {
    // Drops both cached pointers, so that the next Instance() call has to look its record up
    // again.
    GameplayConfig::SetInstance(nullptr);
    AssetsConfig::SetInstance(nullptr);
}

} // namespace testing_common
