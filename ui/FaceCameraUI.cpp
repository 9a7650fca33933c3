/*
 * Each frame turns the label along the line from the camera to it, using the camera found once in
 * Awake.
 */
#include "ui/FaceCameraUI.h"

#include <glm/geometric.hpp>

#include "engine/math/Quaternion.h"
#include "ui/ScreenProjection.h"

void FaceCameraUI::Awake() {
    m_mainCam = ScreenProjection::MainCamera();
}

void FaceCameraUI::LateUpdate() {
    const engine::Camera* camera = m_mainCam.Get();
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 away = transform().position() - camera->transform().position();
    // At the camera's own position there is no direction to normalise.
    if (glm::dot(away, away) < 1e-12f) {
        return;
    }
    transform().SetRotation(engine::LookRotation(glm::normalize(away)));
}
