/*
 * Builds the scene that camera tests run in. CameraWorld registers the component types and
 * installs the camera pass in its world; the two helpers then create objects and hand back raw
 * pointers to components that stay owned by those objects. The helpers take no world argument, so
 * a world has to be set up before they are called.
 */
#pragma once
// Shared set-up of the camera tests: a world with the camera pass, virtual cameras at given poses
// and a "Main Camera" with a Camera and a CameraBrain.

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/TestWorld.h"

namespace camera_test {

inline engine::VirtualCamera* MakeCamera(const std::string& name, glm::vec3 position, glm::quat rotation, int priority,
                                         float fieldOfView = 60.0f, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Done before the component is added, so a camera made with active = false is not attached to
    // an active object even for a moment.
    object->SetActive(active);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    auto* camera = object->AddComponent<engine::VirtualCamera>();
    camera->m_priority = priority;
    camera->m_fieldOfView = fieldOfView;
    return camera;
}

inline engine::CameraBrain* MakeBrain(engine::BlendStyle style, float seconds) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->AddComponent<engine::Camera>();
    auto* brain = object->AddComponent<engine::CameraBrain>();
    brain->m_defaultBlend.m_style = style;
    brain->m_defaultBlend.m_time = seconds;
    return brain;
}

class CameraWorld : public testing_common::TestWorld {
protected:
    void SetUp() override {
        // The base comes first because Install below needs the world it sets up.
        TestWorld::SetUp();
        engine::SceneRenderer::RegisterTypes(); // engine::Camera
        engine::CameraSystem::RegisterTypes();
        engine::CameraSystem::Install(world());
    }
};

} // namespace camera_test
