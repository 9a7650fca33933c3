#include "framework/core/ZBInputController.h"

#include "engine/input/Input.h"

namespace ZBCore {

// The engine answers false for any pointer but 0, which is exactly the finger rule above.

bool ZBInputController::GetMouseButtonDown(int fingerIndex) const {
    return engine::Input::GetMouseButtonDown(fingerIndex);
}

bool ZBInputController::GetMouseButton(int fingerIndex) const {
    return engine::Input::GetMouseButton(fingerIndex);
}

bool ZBInputController::GetMouseButtonUp(int fingerIndex) const {
    return engine::Input::GetMouseButtonUp(fingerIndex);
}

} // namespace ZBCore
