#pragma once
// Turns a world-space label so that it always faces the camera: its forward axis points from the
// camera to the label, the way a world canvas is read.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class FaceCameraUI : public engine::Component {
public:
    static void Reflect(auto&) {}

    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::Camera> m_mainCam; // the main camera when the label was created
};
