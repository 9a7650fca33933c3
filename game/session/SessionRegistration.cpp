/*
 * Registers the session components and the camera manager with the engine under fixed names. The
 * string is passed separately from the C++ type, so renaming a class does not change its
 * registered name.
 */
#include "game/GameRegistration.h"

#include "engine/content/Reflect.h"
#include "game/camera/CameraManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"
#include "game/session/SceneController.h"
#include "game/session/TimeStopper.h"

void RegisterSessionTypes() {
    engine::RegisterComponent<GameManager>("GameManager");
    engine::RegisterComponent<GameStateController>("GameStateController");
    engine::RegisterComponent<LevelManager>("LevelManager");
    engine::RegisterComponent<SceneController>("SceneController");
    engine::RegisterComponent<TimeStopper>("TimeStopper");
    engine::RegisterComponent<CameraManager>("CameraManager");
}
