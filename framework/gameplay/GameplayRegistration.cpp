/*
 * Registers four components itself, then calls the scene handler and the toolkit for theirs, so
 * one call covers all three groups.
 */
#include "framework/gameplay/GameplayRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/gameplay/GameProgressManager.h"
#include "framework/gameplay/GameplayToolkitRegistration.h"
#include "framework/gameplay/ResourcesManager.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/TouchArea.h"

namespace ZBGameplay {

void RegisterGameplayTypes() {
    // Each name is a literal of its own, so renaming the C++ class leaves the registered name
    // unchanged.
    engine::RegisterComponent<SimpleBank>("ZBGameplay::SimpleBank");
    engine::RegisterComponent<ResourcesManager>("ZBGameplay::ResourcesManager");
    engine::RegisterComponent<GameProgressManager>("ZBGameplay::GameProgressManager");
    engine::RegisterComponent<TouchArea>("ZBGameplay::TouchArea");
    SceneHandler::RegisterTypes();
    RegisterGameplayToolkitTypes();
}

} // namespace ZBGameplay
