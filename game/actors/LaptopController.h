#pragma once
// The laptop on the patrol car: shown during the investigation scene, with the investigation camera
// moved to its authored pose.

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LaptopController : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_cameraTransform", &LaptopController::m_cameraTransform).Field("m_model", &LaptopController::m_model);
    }

    void Activate();
    void DeActivate();

    engine::Ref<engine::GameObject> m_cameraTransform;
    engine::Ref<engine::GameObject> m_model;
};
