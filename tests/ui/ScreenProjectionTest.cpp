// The HUD's and the pointer's mapping through the main camera follows its viewport rect: a point is
// reported where it is drawn, and a tap on it casts the ray that passes through it.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/TestWorld.h"
#include "ui/ScreenProjection.h"

namespace {

constexpr int W = 1280;
constexpr int H = 1024;

class UIScreenProjection : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetScreenSize(W, H);
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->transform().SetPosition({0.0f, 10.0f, -8.0f});
        object->transform().SetRotation(engine::Euler(45.0f, 0.0f, 0.0f));
        m_camera = object->AddComponent<engine::Camera>();
    }
    // How far `world` lies from the ray through its own screen point.
    float MissByTapOn(const glm::vec3& world) const {
        const glm::vec3 screen = ScreenProjection::WorldToScreenPoint(*m_camera, world);
        const engine::ScreenRay ray = ScreenProjection::ScreenPointToRay(*m_camera, glm::vec2(screen));
        const glm::vec3 to = world - ray.origin;
        return glm::length(to - ray.direction * glm::dot(to, ray.direction));
    }

    engine::Camera* m_camera = nullptr;
};

} // namespace

TEST_F(UIScreenProjection, ALetterboxedCameraReportsPointsInsideItsRectAndTapsHitThem) {
    const glm::vec3 ahead = m_camera->transform().position() + m_camera->transform().forward() * 12.0f;
    const glm::vec3 aside = ahead + glm::vec3(3.0f, 0.0f, 0.0f);
    // Full screen: the forward axis is the screen's centre.
    glm::vec3 v = ScreenProjection::WorldToViewportPoint(*m_camera, ahead);
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    const float fullAside = ScreenProjection::WorldToScreenPoint(*m_camera, aside).x - W / 2.0f;

    // Bars at the sides, the picture in the left half: the forward axis moves to that half's centre and the
    // picture narrows (same vertical field of view, fewer pixels across).
    m_camera->m_viewportRect = {0.0f, 0.0f, 0.5f, 1.0f};
    v = ScreenProjection::WorldToViewportPoint(*m_camera, ahead);
    EXPECT_NEAR(v.x, 0.25f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    const glm::vec3 s = ScreenProjection::WorldToScreenPoint(*m_camera, aside);
    EXPECT_NEAR(s.x - W / 4.0f, fullAside, 1e-2f); // one world unit spans as many pixels: the height is the same
    EXPECT_LT(s.x, W / 2.0f);

    // A tap where a point is drawn casts the ray through it, with bars at the sides or above and below.
    for (const glm::vec4 rect :
         {glm::vec4(0.0f, 0.0f, 0.5f, 1.0f), glm::vec4(0.2f, 0.0f, 0.6f, 1.0f), glm::vec4(0.0f, 0.15f, 1.0f, 0.7f)}) {
        m_camera->m_viewportRect = rect;
        for (const glm::vec3 p : {ahead, aside, glm::vec3(-2.0f, 0.0f, 6.0f)}) {
            EXPECT_LT(MissByTapOn(p), 1e-3f) << rect.x << " " << rect.y << " " << rect.z << " " << rect.w;
        }
    }
    // The centre of a rect above and below bars looks straight ahead.
    const engine::ScreenRay centre = ScreenProjection::ScreenPointToRay(*m_camera, {W / 2.0f, H / 2.0f});
    EXPECT_NEAR(glm::dot(centre.direction, m_camera->transform().forward()), 1.0f, 1e-5f);
}
