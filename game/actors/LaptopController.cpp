/*
 * Shows or hides the laptop model and, when showing it, sends the investigation camera to the
 * authored pose; any reference that is not set is skipped.
 */
#include "game/actors/LaptopController.h"

#include "engine/core/GameObject.h"
#include "game/camera/CameraManager.h"

void LaptopController::Activate() {
    if (engine::GameObject* model = m_model.Get()) {
        model->SetActive(true);
    }
    if (engine::GameObject* pose = m_cameraTransform.Get()) {
        if (CameraManager* rig = CameraManager::Instance()) {
            rig->UseInvestigationCamera(pose->transform().position(), pose->transform().rotation());
        }
    }
}

// The camera stays where it is.
void LaptopController::DeActivate() {
    if (engine::GameObject* model = m_model.Get()) {
        model->SetActive(false);
    }
}
